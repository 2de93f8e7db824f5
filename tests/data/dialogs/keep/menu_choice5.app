VERSION 1.0
BEGIN Function
   Label                    = Menu
   BEGIN Menu
      Key1                     = False
      KeyPressed1              = A
      JumpTo1                  = One
      Key2                     = True
      KeyPressed2              = A
      Label2                   = Two
      JumpTo2                  = Two
      Key5                     = True
      KeyPressed5              = 5
      Label5                   = Five
      JumpTo5                  = Five
      Row5                     = 3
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
   Label                    = Skip1
   BEGIN GoTo
      JumpTo                   = Fin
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
   Label                    = Skip2
   BEGIN GoTo
      JumpTo                   = Fin
   END
END
BEGIN Function
   Label                    = Five
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = FIVE
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
