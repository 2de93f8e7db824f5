VERSION 1.0
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Size                     = -3
      Flag                     = 2
      Register                 = 2
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
