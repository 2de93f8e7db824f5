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
   Name                     = RES
   MaxRecords               = 2
   BEGIN Field
      Name                     = NEG
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = EIGHTH
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = PCT
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = CHAIN
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = WHOLE
      FieldType                = 0
      Size                     = 6
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Divide
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = 10
      Label3                   = 3
      Operation                = 0
      OperationNumKey          = 51
   END
END
BEGIN Function
   Label                    = Multiply
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = 0.7
      Label3                   = 3
      Operation                = 0
      OperationNumKey          = 52
   END
END
BEGIN Function
   Label                    = Percent
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Label2                   = 50
      Label3                   = 8
      Operation                = 0
      OperationNumKey          = 53
   END
END
BEGIN Function
   Label                    = Subtract
   BEGIN Operation
      Flag1                    = 2
      Register1                = 5
      Label2                   = 7
      Label3                   = 2.5
      Operation                = 0
      OperationNumKey          = 50
   END
END
BEGIN Function
   Label                    = Add
   BEGIN Operation
      Flag1                    = 2
      Register1                = 6
      Label2                   = 1.5
      Label3                   = 1.25
      Operation                = 0
      OperationNumKey          = 49
   END
END
BEGIN Function
   Label                    = ByZero
   BEGIN Operation
      Flag1                    = 2
      Register1                = 7
      Label2                   = 7
      Label3                   = 0
      Operation                = 0
      OperationNumKey          = 51
   END
END
BEGIN Function
   Label                    = Neg
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 1
      Label2                   = -7
      Label3                   = 4
      Operation                = 0
      OperationNumKey          = 51
   END
END
BEGIN Function
   Label                    = Eighth
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Label2                   = 1
      Label3                   = 8
      Operation                = 0
      OperationNumKey          = 51
   END
END
BEGIN Function
   Label                    = PercentCut
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 3
      Label2                   = 12.5
      Label3                   = 3
      Operation                = 0
      OperationNumKey          = 53
   END
END
BEGIN Function
   Label                    = Chain
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 4
      Flag2                    = 2
      Register2                = 2
      Flag3                    = 2
      Register3                = 3
      Operation                = 0
      OperationNumKey          = 52
   END
END
BEGIN Function
   Label                    = Whole
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 5
      Label2                   = 10
      Label3                   = 3
      Operation                = 0
      OperationNumKey          = 52
   END
END
