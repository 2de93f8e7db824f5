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
   Name                     = ART
   MaxRecords               = 3
   BEGIN Field
      Name                     = CODE
      FieldType                = 0
      Size                     = 6
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 57
   END
   BEGIN Field
      Name                     = PRICE
      FieldType                = 0
      Size                     = 8
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 57
   END
   BEGIN Field
      Name                     = DESC
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = NONE
   MaxRecords               = 0
   BEGIN Field
      Name                     = X
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Clear
   BEGIN Clear
   END
END
BEGIN Function
   Label                    = One
   BEGIN Remark
      Label1                   = 1.5
      Flag2                    = 2
      Register2                = 1
      Col2                     = 6
      Row2                     = 1
      Flag3                    = 1
      Table3                   = 1
      Field3                   = 1
      Row3                     = 2
      Flag4                    = 1
      Table4                   = 1
      Field4                   = 2
      Col4                     = 8
      Row4                     = 2
   END
END
BEGIN Function
   Label                    = Two
   BEGIN Remark
      Label1                   =   42  
      Row1                     = 3
      Label2                   = -0.5
      Col2                     = 6
      Row2                     = 3
      Label3                   = 12.50
      Col3                     = 12
      Row3                     = 3
      Flag4                    = 1
      Table4                   = 1
      Field4                   = 3
      Row4                     = 4
   END
END
BEGIN Function
   Label                    = Three
   BEGIN Remark
      Label1                   = 0.05
      Col1                     = 8
      Row1                     = 4
      Label2                   = 7.001
      Col2                     = 14
      Row2                     = 4
      Flag3                    = 1
      Table3                   = 2
      Field3                   = 1
      Col3                     = 1
      Row3                     = 4
      Flag4                    = 7
      Label4                   = unused
      Row4                     = 4
      Col4                     = 3
   END
END
BEGIN Function
   Label                    = Wait
   BEGIN Message
      Label1                   = seen
   END
END
