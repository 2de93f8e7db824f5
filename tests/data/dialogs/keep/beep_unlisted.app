VERSION 1.0
BEGIN Function
   Label                    = Beep
   BEGIN Beep
      Intensity                = 65
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
