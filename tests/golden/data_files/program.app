VERSION 1.0
BEGIN Register
   Name                     = Status
END
BEGIN Register
   Name                     = R2
END
BEGIN Table
   Name                     = Codes
   MaxRecords               = 3
   BEGIN Field
      Name                     = A
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = B
      FieldType                = 0
      Size                     = 3
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = C
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = Items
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
BEGIN Table
   Name                     = ../Codes
   MaxRecords               = 2
   BEGIN Field
      Name                     = A
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Show
   BEGIN Remark
      Flag1                    = 1
      Table1                   = 2
      Field1                   = 1
      Flag2                    = 1
      Table2                   = 2
      Field2                   = 2
      Col2                     = 7
      Row2                     = 1
   END
END
BEGIN Function
   Label                    = Pause
   BEGIN Message
      Flag1                    = 1
      Table1                   = 2
      Field1                   = 2
   END
END
