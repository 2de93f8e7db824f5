VERSION 1.0
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Label                    = Scan?
      Interleaved25            = False
      Interleaved25Size1       = 7
      Flag                     = 2
      Register                 = 20
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
