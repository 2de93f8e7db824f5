VERSION 1.0
BEGIN Register
   Name                     = Status
END
BEGIN Register
   Name                     = R2
END
BEGIN Register
   Name                     = R3
END
BEGIN Register
   Name                     = R4
END
BEGIN Register
   Name                     = R5
END
BEGIN Register
   Name                     = R6
END
BEGIN Register
   Name                     = R7
END
BEGIN Table
   Name                     = SHORT
   MaxRecords               = 3
   BEGIN Field
      Name                     = F
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = LONGER
   MaxRecords               = 6
   BEGIN Field
      Name                     = G
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Half
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 1
      Label2                   = 2.5
   END
END
BEGIN Function
   Label                    = KeepHalf
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = HalfUp
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 2
      Label2                   = 3.5
   END
END
BEGIN Function
   Label                    = KeepHalfUp
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = NotANumber
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 2
      Label2                   = x
   END
END
BEGIN Function
   Label                    = KeepNotANumber
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = TooLong
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 1
      Label2                   = ABCDE
   END
END
BEGIN Function
   Label                    = KeepStatus
   BEGIN Operation
      Flag1                    = 2
      Register1                = 5
      Flag2                    = 2
      Register2                = 1
   END
END
BEGIN Function
   Label                    = Below
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 1
      Label2                   = -3
   END
END
BEGIN Function
   Label                    = KeepBelow
   BEGIN Operation
      Flag1                    = 2
      Register1                = 6
      Flag2                    = 2
      Register2                = 1
   END
END
BEGIN Function
   Label                    = Reset
   BEGIN Operation
      Flag1                    = 2
      Register1                = 1
      Label2                   = 00
   END
END
BEGIN Function
   Label                    = Past
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 2
      Label2                   = 99
   END
END
BEGIN Function
   Label                    = KeepPast
   BEGIN Operation
      Flag1                    = 2
      Register1                = 7
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = Full
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 1
      Label2                   = XY
   END
END
BEGIN Function
   Label                    = Never
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = not reached
   END
END
