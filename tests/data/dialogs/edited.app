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
   Name                     = Total
END
BEGIN Register
   Name                     = Count
END
BEGIN Register
   Name                     = Last
END
BEGIN Table
   Name                     = Goods
   MaxRecords               = 100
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
      Name                     = Name
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Price
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = Staff
   MaxRecords               = 10
   BEGIN Field
      Name                     = Id
      FieldType                = 0
      Size                     = 10
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = START
   BEGIN Remark
      Col1                     = 4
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
      Label1                   = Welcome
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
   Label                    = MSG
   BEGIN Message
      Flag1                    = 0
      Flag2                    = 2
      Flag3                    = 0
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
   END
END
BEGIN Function
   Label                    = BEEP
   BEGIN Beep
      Intensity                = 51
      Note                     = 56
      Period                   = 49
   END
END
BEGIN Function
   Label                    = CLS
   BEGIN Clear
   END
END
BEGIN Function
   Label                    = MENU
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
      Label1                   = 
      Label2                   = Quit
      Label3                   = 
      Label4                   = 
      Label5                   = 
      JumpTo1                  = FIND
      JumpTo2                  = CLS
      JumpTo3                  = 
      JumpTo4                  = 
      JumpTo5                  = 
   END
END
BEGIN Function
   Label                    = LOOP
   BEGIN Loop
      JumpTo                   = LOOP
      Increase1                = True
      Increase2                = True
      Increase3                = False
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
   END
END
BEGIN Function
   Label                    = IF
   BEGIN IfThen
      Flag1                    = 0
      Flag2                    = 0
      Label1                   = 
      Label2                   = 
      Table1                   = 1
      Table2                   = 1
      Field1                   = 1
      Field2                   = 1
      Register1                = 1
      Register2                = 1
      Index1                   = 1
      Index2                   = 1
      Compare                  = 1
      CompareNumKey            = 48
      CompareStrKey            = 48
      JumpToTrue               = GO
      JumpToFalse              = CLS
   END
END
BEGIN Function
   Label                    = GO
   BEGIN GoTo
      JumpTo                   = START
   END
END
BEGIN Function
   Label                    = OP
   BEGIN Operation
      Flag1                    = 1
      Flag2                    = 0
      Flag3                    = 0
      Label2                   = 
      Label3                   = 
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
   Label                    = FIND
   BEGIN Find
      Flag                     = 0
      Label                    = 
      Table                    = 1
      Field                    = 1
      Register                 = 1
      Operation                = 1
      OperationSeqKey          = 48
      OperationBinKey          = 48
      Begin                    = 0
      InTable                  = 1
      InField                  = 1
      JumpToFound              = START
      JumpToUnfound            = START
   END
END
