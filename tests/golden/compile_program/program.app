VERSION 1.0
BEGIN Configuration
   BaudRate                 = 54
   DataBits                 = 48
   Parity                   = 49
   Comunication             = 50
   Interface                = 49
   ID                       = 12
   Delay                    = 2
   CheckSum                 = 48
   SOB                      = 34
   EOB                      = 45
   EOT                      = 35
   MessageRow1              =   Stock count
   MessageRow2              =   Kelvrin demo
   MessageRow3              = 
   MessageRow4              = Press a key
   Intensity                = 51
   Note                     = 52
   Period                   = 49
END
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
   Name                     = Articles
   MaxRecords               = 50
   BEGIN Field
      Name                     = Code
      FieldType                = 0
      Size                     = 13
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Quantity
      FieldType                = 0
      Size                     = 5
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 48
      CharacterTo              = 57
   END
END
BEGIN Table
   Name                     = Counts
   MaxRecords               = 0
   BEGIN Field
      Name                     = Day
      FieldType                = 2
      Size                     = 8
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 45
      CharacterTo              = 57
   END
END
BEGIN Function
   Label                    = Title
   BEGIN Remark
      Label1                   = Count
      Flag2                    = 2
      Register2                = 2
      Row2                     = 2
      Col2                     = 3
      Label3                   = 
      Label4                   = 
   END
END
BEGIN Function
   Label                    = Choose
   BEGIN Menu
      Row1                     = 2
      Row2                     = 3
      Label1                   = Count
      Label2                   = Quit
      JumpTo1                  = code
      JumpTo2                  = Done
   END
END
BEGIN Function
   Label                    = Code
   BEGIN InputText
      Col                      = 1
      Row                      = 2
      Label                    = Code?
      Size                     = 13
      Flag                     = 1
      Table                    = 1
      Field                    = 1
      Exception                = True
      ExceptionKey             = 0
      JumpTo                   = Choose
   END
END
BEGIN Function
   Label                    = Qty
   BEGIN InputNumber
      Col                      = 1
      Row                      = 3
      Label                    = Qty?
      Size                     = 5
      Flag                     = 2
      Register                 = 3
   END
END
BEGIN Function
   Label                    = Today
   BEGIN InputDate
      Flag                     = 1
      Table                    = 2
      Field                    = 1
   END
END
BEGIN Function
   Label                    = Saved
   BEGIN Message
      Label1                   = Saved
   END
END
BEGIN Function
   Label                    = Beep
   BEGIN Beep
   END
END
BEGIN Function
   Label                    = Done
   BEGIN Clear
   END
END
