VERSION 1.0
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Col                      = 1
      Row                      = 1
      Label                    = 
      Size                     = 32
      Flag                     = 2
      Table                    = 1
      Field                    = 1
      Register                 = 2
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
