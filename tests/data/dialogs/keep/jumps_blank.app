VERSION 1.0
BEGIN Function
   Label                    = Start
   BEGIN GoTo
      JumpTo                   = Twin 
   END
END
BEGIN Function
   Label                    = Twin
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = WRONG
   END
END
BEGIN Function
   Label                    = Twin 
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = RIGHT
   END
END
BEGIN Function
   Label                    = Check
   BEGIN IfThen
      Label1                   = 7
      Label2                   = 007
      Compare                  = 5
      JumpToTrue               =  End
      JumpToFalse              = End 
   END
END
BEGIN Function
   Label                    = Skipped
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = WRONG
   END
END
BEGIN Function
   Label                    =  End 
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = END
   END
END
BEGIN Function
   Label                    = Go
   BEGIN GoTo
      JumpTo                   = Beep1
   END
END
BEGIN Function
   Label                    = A
   BEGIN Beep
   END
END
BEGIN Function
   Label                    = A 
   BEGIN Beep
   END
END
BEGIN Function
   Label                    = Mid
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Label2                   = MISSED
   END
END
BEGIN Function
   Label                    = Beep1 
   BEGIN Operation
      Flag1                    = 2
      Register1                = 5
      Label2                   = RIGHT
   END
END
