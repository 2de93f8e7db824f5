VERSION 1.0
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Size                     = 8
      Flag                     = 2
      Register                 = 2
      Exception                = True
      ExceptionKey             = 2
      JumpTo                   = Out
   END
END
BEGIN Function
   Label                    = In
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = IN
   END
END
BEGIN Function
   Label                    = Skip
   BEGIN GoTo
      JumpTo                   = Fin
   END
END
BEGIN Function
   Label                    = Out
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = OUT
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
