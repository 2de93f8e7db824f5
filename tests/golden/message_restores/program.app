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
   Label                    = Show
   BEGIN Remark
      Label1                   = before
      Label2                   = the message
      Col2                     = 3
   END
END
BEGIN Function
   Label                    = Ask
   BEGIN Message
      Label1                   = Hello
      Label2                   = World
      Flag3                    = 2
      Register3                = 9
   END
END
BEGIN Function
   Label                    = After
   BEGIN Remark
      Label3                   = after
      Col3                     = 5
   END
END
BEGIN Function
   Label                    = Ask2
   BEGIN Message
      Label1                   = end here
   END
END
BEGIN Function
   Label                    = Never
   BEGIN Beep
   END
END
