VERSION 1.0
BEGIN Function
   Label                    = Menu
   BEGIN Menu
      Key1                     = True
      KeyPressed1              = ab
      Label1                   = One
      JumpTo1                  = Fin
      Key2                     = True
      KeyPressed2              = 2
      Label2                   = Two
      JumpTo2                  = Fin
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
