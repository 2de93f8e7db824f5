VERSION 1.0
BEGIN Configuration
   BaudRate                 = 53
   DataBits                 = 49
   Parity                   = 50
   Comunication             = 49
   Interface                = 49
   ID                       = 1
   Delay                    = 0
   CheckSum                 = 49
   SOB                      = 34
   EOB                      = 45
   EOT                      = 35
   MessageRow1              =     Orvalinte   
   MessageRow2              =      Kelvrin    
   MessageRow3              =        New      
   MessageRow4              =    Application  
   Intensity                = 51
   Note                     = 52
   Period                   = 49
END
BEGIN Register
   Name                     = Status
END
BEGIN Register
   Name                     = Register2
END
BEGIN Register
   Name                     = Register3
END
BEGIN Register
   Name                     = Register4
END
BEGIN Register
   Name                     = Register5
END
BEGIN Register
   Name                     = Register6
END
BEGIN Register
   Name                     = Register7
END
BEGIN Register
   Name                     = Register8
END
BEGIN Register
   Name                     = Register9
END
BEGIN Register
   Name                     = Register10
END
BEGIN Register
   Name                     = Register11
END
BEGIN Register
   Name                     = Register12
END
BEGIN Register
   Name                     = Register13
END
BEGIN Register
   Name                     = Register14
END
BEGIN Register
   Name                     = Register15
END
BEGIN Register
   Name                     = Register16
END
BEGIN Register
   Name                     = Register17
END
BEGIN Register
   Name                     = Register18
END
BEGIN Register
   Name                     = Register19
END
BEGIN Register
   Name                     = Register20
END
BEGIN Register
   Name                     = Register21
END
BEGIN Register
   Name                     = Register22
END
BEGIN Register
   Name                     = Register23
END
BEGIN Register
   Name                     = Register24
END
BEGIN Register
   Name                     = Register25
END
BEGIN Register
   Name                     = Register26
END
BEGIN Register
   Name                     = Register27
END
BEGIN Register
   Name                     = Register28
END
BEGIN Register
   Name                     = Register29
END
BEGIN Register
   Name                     = Register30
END
BEGIN Table
   Name                     = Goods
   MaxRecords               = 50
   BEGIN Field
      Name                     = Code
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Qty
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Col                      = 1
      Row                      = 2
      Label                    = Code?
      Size                     = 8
      Flag                     = 1
      Table                    = 1
      Field                    = 1
      Register                 = 1
      Exception                = True
      ExceptionKey             = 2
      JumpTo                   = Done
   END
END
BEGIN Function
   Label                    = Done
   BEGIN GoTo
      JumpTo                   = Ask
   END
END
