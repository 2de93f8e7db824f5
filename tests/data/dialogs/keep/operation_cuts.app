VERSION 1.0
BEGIN Function
   Label                    = Cut
   BEGIN Operation
      Flag1                    = 1
      Register1                = 2
      Label2                   = ABCDEF
      Operation                = 2
      SezStr                   = True
      FirstPosiz               = 2
      LastPosiz                = 4
   END
END
BEGIN Function
   Label                    = Add
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = 12345
      Label3                   = 1
      Operation                = 0
      SezStr                   = True
      FirstPosiz               = 1
      LastPosiz                = 2
   END
END
BEGIN Function
   Label                    = Other
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Label2                   = UVWXYZ
      Operation                = 7
      SezStr                   = True
      FirstPosiz               = 1
      LastPosiz                = 2
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
