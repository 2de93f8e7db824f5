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
BEGIN Table
   Name                     = Staff
   MaxRecords               = 50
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
   Label                    = Show
   BEGIN Remark
      Col1                     = 4
      Col2                     = 1
      Col3                     = 1
      Col4                     = 40
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 0
      Flag1                    = 1
      Flag2                    = 2
      Flag3                    = 7
      Flag4                    = 0
      Label1                   = Welcome
      Label2                   = 
      Label3                   = 
      Label4                   = tail 
      Table1                   = 14
      Table2                   = 1
      Table3                   = 1
      Table4                   = 2
      Field1                   = 3
      Field2                   = 1
      Field3                   = 1
      Field4                   = 5
      Register1                = 1
      Register2                = 30
      Register3                = 1
      Register4                = 1
   END
END
BEGIN Function
   Label                    = Msg
   BEGIN Message
      Flag1                    = 2
      Flag2                    = 1
      Flag3                    = 5
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Table1                   = 1
      Table2                   = 3
      Table3                   = 1
      Field1                   = 1
      Field2                   = 9
      Field3                   = 1
      Register1                = 16
      Register2                = 1
      Register3                = 1
   END
END
BEGIN Function
   Label                    = Tone
   BEGIN Beep
      Intensity                = 65
      Note                     = 53
      Period                   = 51
   END
END
BEGIN Function
   Label                    = Pick
   BEGIN Menu
      Col1                     = 1
      Col2                     = 0
      Col3                     = 1
      Col4                     = 1
      Col5                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 40
      Row4                     = 4
      Row5                     = 4
      Key1                     = True
      Key2                     = True
      Key3                     = False
      Key4                     = False
      Key5                     = True
      KeyPressed1              = a
      KeyPressed2              = ~
      KeyPressed3              = 3
      KeyPressed4              = 4
      KeyPressed5              = 5
      Label1                   =  x 
      Label2                   = Quit
      Label3                   = 
      Label4                   = 
      Label5                   = five
      JumpTo1                  =  Show 
      JumpTo2                  = CLS
      JumpTo3                  = 
      JumpTo4                  = 
      JumpTo5                  = Show
   END
END
BEGIN Function
   Label                    = Again
   BEGIN Loop
      JumpTo                   =  Show 
      Increase1                = True
      Increase2                = True
      Increase3                = False
      Table1                   = 1
      Table2                   = 13
      Table3                   = 0
   END
END
BEGIN Function
   Label                    = Test
   BEGIN IfThen
      Flag1                    = 3
      Flag2                    = 3
      Label1                   = 
      Label2                   = 
      Table1                   = 1
      Table2                   = 11
      Field1                   = 1
      Field2                   = 7
      Register1                = 1
      Register2                = 22
      Index1                   = 14
      Index2                   = 4
      Compare                  = 1
      CompareNumKey            = 57
      CompareStrKey            = 51
      JumpToTrue               = GO
      JumpToFalse              = CLS
   END
END
BEGIN Function
   Label                    = Go
   BEGIN GoTo
      JumpTo                   = nowhere 
   END
END
BEGIN Function
   Label                    = Join
   BEGIN Operation
      Flag1                    = 2
      Flag2                    = 3
      Flag3                    = 0
      Label2                   = 
      Label3                   = abc
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 19
      Register2                = 1
      Register3                = 1
      Index1                   = 1
      Index2                   = 12
      Index3                   = 1
      Operation                = 1
      OperationNumKey          = 48
      OperationStrKey          = 50
      SezStr                   = True
      FirstPosiz               = 8
      LastPosiz                = 5
   END
END
BEGIN Function
   Label                    = Seek
   BEGIN Find
      Flag                     = 7
      Label                    = 
      Table                    = 13
      Field                    = 2
      Register                 = 21
      Operation                = 1
      OperationSeqKey          = 53
      OperationBinKey          = 50
      Begin                    = 1
      InTable                  = 12
      InField                  = 9
      JumpToFound              = START
      JumpToUnfound            = START
   END
END
BEGIN Function
   Label                    = Calc
   BEGIN Operation
      Flag1                    = 9
      Flag2                    = 2
      Flag3                    = 3
      Label2                   = 
      Label3                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 40
      Register3                = 1
      Index1                   = 1
      Index2                   = 1
      Index3                   = 0
      Operation                = 7
      OperationNumKey          = 49
      OperationStrKey          = 49
      SezStr                   = True
      FirstPosiz               = 3
      LastPosiz                = 40
   END
END
