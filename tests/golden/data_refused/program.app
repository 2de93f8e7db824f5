VERSION 1.0
BEGIN Register
   Name                     = Status
END
BEGIN Register
   Name                     = R2
END
BEGIN Table
   Name                     = Nums
   MaxRecords               = 3
   BEGIN Field
      Name                     = N
      FieldType                = 0
      Size                     = 3
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 48
      CharacterTo              = 57
   END
END
BEGIN Function
   Label                    = Only
   BEGIN Beep
   END
END
