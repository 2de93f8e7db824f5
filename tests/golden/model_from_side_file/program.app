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
   Name                     = T
   MaxRecords               = 1
   BEGIN Field
      Name                     = F
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Menu
   BEGIN Menu
      Key1                     = True
      KeyPressed1              = ab
      Label1                   = two keys
      JumpTo1                  = Wide
      Key2                     = True
      Label2                   = wide
      JumpTo2                  = Wide
      Row5                     = 8
      Col2                     = 10
      Row2                     = 8
      Key5                     = True
      JumpTo5                  = Menu
   END
END
BEGIN Function
   Label                    = Wide
   BEGIN Remark
      Label1                   = ABCDEFGHIJKLMNOPQRSTUVWXYZ
      Col1                     = 11
      Row1                     = 7
      Label2                   = col 17
      Col2                     = 17
      Row2                     = 1
      Label3                   = row 9
      Row3                     = 9
   END
END
