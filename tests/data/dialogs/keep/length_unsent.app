VERSION 1.0
BEGIN Function
   Label                    = Count
   BEGIN InputNumber
      Size                     = 224
      Flag                     = 2
      Register                 = 2
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
