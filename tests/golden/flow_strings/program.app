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
   Name                     = TXT
   MaxRecords               = 2
   BEGIN Field
      Name                     = CODE
      FieldType                = 0
      Size                     = 5
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = LONG
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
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
      Register1                = 2
      Label2                   = AB
      Flag3                    = 2
      Register3                = 3
      Operation                = 1
   END
END
BEGIN Function
   Label                    = Cut
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Label2                   = ABCDEF
      SezStr                   = True
      FirstPosiz               = 2
      LastPosiz                = 4
   END
END
BEGIN Function
   Label                    = CutEnd
   BEGIN Operation
      Flag1                    = 2
      Register1                = 5
      Label2                   = ABCDEF
      SezStr                   = True
      FirstPosiz               = 5
      LastPosiz                = 9
   END
END
BEGIN Function
   Label                    = Padded
   BEGIN Operation
      Flag1                    = 2
      Register1                = 6
      Flag2                    = 1
      Table2                   = 1
      Field2                   = 1
      Flag3                    = 2
      Register3                = 3
      Operation                = 1
   END
END
BEGIN Function
   Label                    = IntoField
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Flag2                    = 2
      Register2                = 2
      Flag3                    = 2
      Register3                = 4
      Operation                = 1
   END
END
BEGIN Function
   Label                    = NumberText
   BEGIN Operation
      Flag1                    = 2
      Register1                = 7
      Label2                   = 2.5
      Label3                   = 0.5
      Operation                = 0
      OperationNumKey          = 52
   END
END
BEGIN Function
   Label                    = JoinNumber
   BEGIN Operation
      Flag1                    = 2
      Register1                = 7
      Flag2                    = 2
      Register2                = 7
      Flag3                    = 2
      Register3                = 3
      Operation                = 1
   END
END
