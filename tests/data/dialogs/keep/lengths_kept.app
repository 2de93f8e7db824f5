VERSION 1.0
BEGIN Function
   Label                    = Long
   BEGIN InputText
      Size                     = 223
      Flag                     = 2
      Register                 = 2
   END
END
BEGIN Function
   Label                    = Count
   BEGIN InputNumber
      Size                     = 150
      Flag                     = 2
      Register                 = 3
   END
END
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Standard39               = True
      Standard39Size1          = 40
      Standard39Size2          = 223
      Standard39Size3          = 0
      Flag                     = 2
      Register                 = 4
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
