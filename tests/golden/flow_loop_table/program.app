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
   Name                     = ITEMS
   MaxRecords               = 5
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 5
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = QTY
      FieldType                = 0
      Size                     = 3
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 48
      CharacterTo              = 57
   END
END
BEGIN Function
   Label                    = Init
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = 0
   END
END
BEGIN Function
   Label                    = Sum
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Flag2                    = 2
      Register2                = 2
      Flag3                    = 1
      Table3                   = 1
      Field3                   = 2
      Operation                = 0
      OperationNumKey          = 49
   END
END
BEGIN Function
   Label                    = Count
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Flag2                    = 3
      Index2                   = 1
      Operation                = 0
      OperationNumKey          = 49
      Label3                   = 1
   END
END
BEGIN Function
   Label                    = Next
   BEGIN Loop
      JumpTo                   = check
   END
END
BEGIN Function
   Label                    = Check
   BEGIN IfThen
      Flag1                    = 2
      Register1                = 1
      Label2                   = 30
      CompareNumKey            = 48
      JumpToTrue               = Done
      JumpToFalse              = Sum
   END
END
BEGIN Function
   Label                    = Done
   BEGIN Operation
      Flag1                    = 2
      Register1                = 4
      Flag2                    = 3
      Index2                   = 1
   END
END
