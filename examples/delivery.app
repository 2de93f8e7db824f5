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
   Name                     = Parcels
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
   Name                     = DELIVERY
   MaxRecords               = 50
   BEGIN Field
      Name                     = DAY
      FieldType                = 0
      Size                     = 8
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = TIME
      FieldType                = 0
      Size                     = 8
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = SUPPLIER
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = PARCELS
      FieldType                = 0
      Size                     = 3
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Home
   BEGIN Clear
   END
END
BEGIN Function
   Label                    = Choose
   BEGIN Menu
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 1
      Col5                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 4
      Row5                     = 4
      Key1                     = True
      Key2                     = True
      Key3                     = False
      Key4                     = False
      Key5                     = False
      KeyPressed1              = 1
      KeyPressed2              = 2
      KeyPressed3              = 3
      KeyPressed4              = 4
      KeyPressed5              = 5
      Label1                   = Delivery
      Label2                   = Quit
      Label3                   = 
      Label4                   = 
      Label5                   = 
      JumpTo1                  = Stamp
      JumpTo2                  = Done
      JumpTo3                  = 
      JumpTo4                  = 
      JumpTo5                  = 
   END
END
BEGIN Function
   Label                    = Stamp
   BEGIN InputDate
      Flag                     = 1
      Table                    = 1
      Field                    = 1
      Register                 = 1
   END
END
BEGIN Function
   Label                    = Clock
   BEGIN InputTime
      Flag                     = 1
      Table                    = 1
      Field                    = 2
      Register                 = 1
   END
END
BEGIN Function
   Label                    = Form
   BEGIN Clear
   END
END
BEGIN Function
   Label                    = Supplier
   BEGIN InputText
      Col                      = 1
      Row                      = 1
      Label                    = From?
      Size                     = 10
      Flag                     = 1
      Table                    = 1
      Field                    = 3
      Register                 = 1
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Count
   BEGIN InputNumber
      Col                      = 1
      Row                      = 2
      Label                    = Parcels?
      Size                     = 3
      Flag                     = 1
      Table                    = 1
      Field                    = 4
      Register                 = 1
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = NextRecord
   BEGIN Operation
      Flag1                    = 3
      Flag2                    = 3
      Flag3                    = 0
      Label2                   = 
      Label3                   = 1
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
      Index1                   = 1
      Index2                   = 1
      Index3                   = 1
      Operation                = 0
      OperationNumKey          = 49
      OperationStrKey          = 49
      SezStr                   = False
      FirstPosiz               = 1
      LastPosiz                = 1
   END
END
BEGIN Function
   Label                    = Logged
   BEGIN Beep
      Intensity                = 51
      Note                     = 52
      Period                   = 49
   END
END
BEGIN Function
   Label                    = Back
   BEGIN GoTo
      JumpTo                   = Home
   END
END
BEGIN Function
   Label                    = Done
   BEGIN Clear
   END
END
