VERSION 1.0
BEGIN Function
   Label                    = Menu
   BEGIN Menu
      Key1                     = True
      KeyPressed1              =  a
      Label1                   = One
      JumpTo1                  = One
      Key2                     = True
      KeyPressed2              = 2
      Label2                   =   Two 
      JumpTo2                  =  Two
   END
END
BEGIN Function
   Label                    = Two
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = TWO
   END
END
BEGIN Function
   Label                    = Back
   BEGIN GoTo
      JumpTo                   = Fin
   END
END
BEGIN Function
   Label                    = One
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = ONE
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
