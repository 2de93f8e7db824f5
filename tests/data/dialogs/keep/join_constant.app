VERSION 1.0
BEGIN Function
   Label                    = Set
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = CD
   END
END
BEGIN Function
   Label                    = Join
   BEGIN Operation
      Flag1                    = 2
      Flag2                    = 0
      Flag3                    = 0
      Label2                   = AB
      Label3                   = XY
      Register1                = 2
      Register3                = 3
      Operation                = 1
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
