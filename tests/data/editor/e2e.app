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
BEGIN Table
   Name                     = Table1
   MaxRecords               = 100
   BEGIN Field
      Name                     = Date
      FieldType                = 2
      Size                     = 8
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 45
      CharacterTo              = 57
   END
   BEGIN Field
      Name                     = Time
      FieldType                = 1
      Size                     = 8
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 48
      CharacterTo              = 58
   END
   BEGIN Field
      Name                     = Text
      FieldType                = 0
      Size                     = 24
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Number
      FieldType                = 0
      Size                     = 24
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 48
      CharacterTo              = 57
   END
END
BEGIN Function
   Label                    = Start
   BEGIN Remark
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 4
      Flag1                    = 0
      Flag2                    = 0
      Flag3                    = 0
      Flag4                    = 0
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Label4                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Table4                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Field4                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
      Register4                = 1
   END
END
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Col                      = 1
      Row                      = 1
      Label                    = 
      Size                     = 32
      Flag                     = 1
      Table                    = 1
      Field                    = 1
      Register                 = 1
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Jump1
   BEGIN GoTo
      JumpTo                   = End
   END
END
BEGIN Function
   Label                    = Remark3
   BEGIN Remark
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 4
      Flag1                    = 0
      Flag2                    = 0
      Flag3                    = 0
      Flag4                    = 0
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Label4                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Table4                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Field4                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
      Register4                = 1
   END
END
BEGIN Function
   Label                    = End
   BEGIN Remark
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 4
      Flag1                    = 0
      Flag2                    = 0
      Flag3                    = 0
      Flag4                    = 0
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Label4                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Table4                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Field4                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
      Register4                = 1
   END
END
