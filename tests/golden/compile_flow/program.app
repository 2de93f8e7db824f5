VERSION 1.0
BEGIN Register
   Name                     = R1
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
   Name                     = Stock
   MaxRecords               = 20
   BEGIN Field
      Name                     = Code
      FieldType                = 0
      Size                     = 6
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 48
      CharacterTo              = 57
   END
   BEGIN Field
      Name                     = Qty
      FieldType                = 0
      Size                     = 4
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 48
      CharacterTo              = 57
   END
END
BEGIN Function
   Label                    = Look
   BEGIN Find
      Flag                     = 2
      Register                 = 2
      InTable                  = 1
      InField                  = 1
      JumpToFound              = Add
      JumpToUnfound            = none
   END
END
BEGIN Function
   Label                    = Add
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Flag2                    = 1
      Table2                   = 1
      Field2                   = 2
      Flag3                    = 0
      Label3                   = 5
      Operation                = 0
      OperationNumKey          = 53
   END
END
BEGIN Function
   Label                    = Big
   BEGIN IfThen
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Flag2                    = 0
      Label2                   = 100
      Compare                  = 0
      CompareNumKey            = 50
      JumpToTrue               = None
      JumpToFalse              = Next
   END
END
BEGIN Function
   Label                    = Next
   BEGIN Loop
      JumpTo                   = look
      Increase1                = True
   END
END
BEGIN Function
   Label                    = None
   BEGIN GoTo
      JumpTo                   = Look
   END
END
