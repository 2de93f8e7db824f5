VERSION 1.0
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Standard39               = True
      Standard39Size1          = 4
      Standard39Size2          = 5
      Standard39Size3          = 6
      Standard39CheckDigit     = True
      Extended39               = True
      Flag                     = 2
      Register                 = 2
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
