VERSION 1.0
BEGIN Configuration
   BaudRate                 = 53
   DataBits                 = 49
   Parity                   = 50
   Comunication             = 49
   Interface                = 50
   ID                       = 1
   Delay                    = 0
   CheckSum                 = 32
   SOB                      = 32
   EOB                      = 45
   EOT                      = 32
   MessageRow1              = Hello
   MessageRow2              =      Kelvrin    
   MessageRow3              =        New      
   MessageRow4              =    Application  
   Intensity                = 51
   Note                     = 52
   Period                   = 49
END
BEGIN Register
   Name                     = R1
END
BEGIN Register
   Name                     = Count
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
   Name                     = Stock
   MaxRecords               = 20
   BEGIN Field
      Name                     = Code
      FieldType                = 0
      Size                     = 6
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Qty
      FieldType                = 0
      Size                     = 4
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = Prices
   MaxRecords               = 10
   BEGIN Field
      Name                     = Code
      FieldType                = 0
      Size                     = 6
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Price
      FieldType                = 0
      Size                     = 5
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = Spare
   MaxRecords               = 0
   BEGIN Field
      Name                     = X
      FieldType                = 0
      Size                     = 2
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = Z
      FieldType                = 0
      Size                     = 2
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = Log
   MaxRecords               = 30
   BEGIN Field
      Name                     = When
      FieldType                = 2
      Size                     = 8
      Alignment                = 48
      Fill                     = 48
      CharacterFrom            = 45
      CharacterTo              = 57
   END
END
BEGIN Table
   Name                     = Table5
   MaxRecords               = 0
   BEGIN Field
      Name                     = Total
      FieldType                = 0
      Size                     = 12
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Show
   BEGIN Remark
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 3
      Row4                     = 4
      Flag1                    = 1
      Flag2                    = 0
      Flag3                    = 2
      Flag4                    = 0
      Label1                   = 
      Label2                   = Hi
      Label3                   = 
      Label4                   = 
      Table1                   = 2
      Table2                   = 2
      Table3                   = 4
      Table4                   = 1
      Field1                   = 2
      Field2                   = 1
      Field3                   = 1
      Field4                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 2
      Register4                = 1
   END
END
BEGIN Function
   Label                    = Msg
   BEGIN Message
      Flag1                    = 1
      Flag2                    = 2
      Flag3                    = 0
      Label1                   = 
      Label2                   = 
      Label3                   = 
      Table1                   = 1
      Table2                   = 2
      Table3                   = 1
      Field1                   = 2
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 3
      Register3                = 1
   END
END
BEGIN Function
   Label                    = Bp
   BEGIN Beep
      Intensity                = 51
      Note                     = 52
      Period                   = 49
   END
END
BEGIN Function
   Label                    = Cl
   BEGIN Clear
   END
END
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Col                      = 1
      Row                      = 1
      Label                    = 
      Standard39               = True
      Standard39Size1          = 0
      Standard39Size2          = 0
      Standard39Size3          = 0
      Standard39CheckDigit     = False
      Interleaved25            = False
      Interleaved25Size1       = 0
      Interleaved25Size2       = 0
      Interleaved25Size3       = 0
      Interleaved25CheckDigit  = False
      Matrix25                 = False
      Matrix25Size1            = 0
      Matrix25Size2            = 0
      Matrix25Size3            = 0
      Matrix25CheckDigit       = False
      DeltaAIBM                = False
      DeltaAIBMSize1           = 0
      DeltaAIBMSize2           = 0
      DeltaAIBMSize3           = 0
      DeltaAIBMCheckDigit      = False
      MSI                      = False
      MSISize1                 = 0
      MSISize2                 = 0
      MSISize3                 = 0
      MSICheckDigit            = False
      Extended39               = False
      Extended39Size1          = 0
      Extended39Size2          = 0
      Extended39Size3          = 0
      PharmaIt                 = False
      PharmaItSize1            = 0
      PharmaItSize2            = 0
      PharmaItSize3            = 0
      PharmaFr                 = False
      PharmaFrSize1            = 0
      PharmaFrSize2            = 0
      PharmaFrSize3            = 0
      ITF14                    = False
      ITF14Size1               = 0
      ITF14Size2               = 0
      ITF14Size3               = 0
      Industrial25             = False
      Industrial25Size1        = 0
      Industrial25Size2        = 0
      Industrial25Size3        = 0
      Monarch27                = False
      Monarch27Size1           = 0
      Monarch27Size2           = 0
      Monarch27Size3           = 0
      NW7                      = False
      NW7Size1                 = 0
      NW7Size2                 = 0
      NW7Size3                 = 0
      Pako                     = False
      PakoSize1                = 0
      PakoSize2                = 0
      PakoSize3                = 0
      Code128                  = False
      Code128Size1             = 0
      Code128Size2             = 0
      Code128Size3             = 0
      Code93                   = False
      Code93Size1              = 0
      Code93Size2              = 0
      Code93Size3              = 0
      UpcEan                   = False
      UpcEanSize1              = 0
      UpcEanSize2              = 0
      UpcEanSize3              = 0
      UpcOnly                  = False
      UpcOnlySize1             = 0
      UpcOnlySize2             = 0
      UpcOnlySize3             = 0
      UpcAEan13                = False
      UpcAEan13Size1           = 0
      UpcAEan13Size2           = 0
      UpcAEan13Size3           = 0
      Ean8Only                 = False
      Ean8OnlySize1            = 0
      Ean8OnlySize2            = 0
      Ean8OnlySize3            = 0
      UpcEOnly                 = False
      UpcEOnlySize1            = 0
      UpcEOnlySize2            = 0
      UpcEOnlySize3            = 0
      UpcEan2D                 = False
      UpcEan2DSize1            = 0
      UpcEan2DSize2            = 0
      UpcEan2DSize3            = 0
      UpcEan5D                 = False
      UpcEan5DSize1            = 0
      UpcEan5DSize2            = 0
      UpcEan5DSize3            = 0
      UpcB                     = False
      UpcBSize1                = 0
      UpcBSize2                = 0
      UpcBSize3                = 0
      UpcAPlus0                = False
      UpcAPlus0Size1           = 0
      UpcAPlus0Size2           = 0
      UpcAPlus0Size3           = 0
      UpcEWithout0             = False
      UpcEWithout0Size1        = 0
      UpcEWithout0Size2        = 0
      UpcEWithout0Size3        = 0
      Zellweger                = False
      ZellwegerSize1           = 0
      ZellwegerSize2           = 0
      ZellwegerSize3           = 0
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
   Label                    = Name
   BEGIN InputText
      Col                      = 1
      Row                      = 1
      Label                    = 
      Size                     = 0
      Flag                     = 2
      Table                    = 2
      Field                    = 1
      Register                 = 3
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Qty
   BEGIN InputNumber
      Col                      = 1
      Row                      = 1
      Label                    = 
      Size                     = 0
      Flag                     = 1
      Table                    = 2
      Field                    = 2
      Register                 = 1
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Day
   BEGIN InputDate
      Flag                     = 1
      Table                    = 4
      Field                    = 1
      Register                 = 1
   END
END
BEGIN Function
   Label                    = Hour
   BEGIN InputTime
      Flag                     = 2
      Table                    = 3
      Field                    = 1
      Register                 = 4
   END
END
BEGIN Function
   Label                    = Menu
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
      Label2                   = 
      Label3                   = 
      Label4                   = 
      Label5                   = 
      JumpTo1                  = Show
      JumpTo2                  = Bp
      JumpTo3                  = 
      JumpTo4                  = 
      JumpTo5                  = 
   END
END
BEGIN Function
   Label                    = Next
   BEGIN Loop
      JumpTo                   = Show
      Increase1                = True
      Increase2                = False
      Increase3                = False
      Table1                   = 1
      Table2                   = 2
      Table3                   = 3
   END
END
BEGIN Function
   Label                    = Cmp
   BEGIN IfThen
      Flag1                    = 3
      Flag2                    = 1
      Label1                   = 
      Label2                   = 
      Table1                   = 1
      Table2                   = 2
      Field1                   = 1
      Field2                   = 1
      Register1                = 1
      Register2                = 1
      Index1                   = 4
      Index2                   = 2
      Compare                  = 0
      CompareNumKey            = 48
      CompareStrKey            = 48
      JumpToTrue               = Go
      JumpToFalse              = Calc
   END
END
BEGIN Function
   Label                    = Go
   BEGIN GoTo
      JumpTo                   = Look
   END
END
BEGIN Function
   Label                    = Calc
   BEGIN Operation
      Flag1                    = 1
      Flag2                    = 3
      Flag3                    = 0
      Label2                   = 
      Label3                   = 5
      Table1                   = 2
      Table2                   = 1
      Table3                   = 2
      Field1                   = 2
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 1
      Register3                = 1
      Index1                   = 1
      Index2                   = 1
      Index3                   = 3
      Operation                = 0
      OperationNumKey          = 49
      OperationStrKey          = 49
      SezStr                   = False
      FirstPosiz               = 1
      LastPosiz                = 1
   END
END
BEGIN Function
   Label                    = Look
   BEGIN Find
      Flag                     = 0
      Label                    = x
      Table                    = 2
      Field                    = 1
      Register                 = 1
      Operation                = 0
      OperationSeqKey          = 48
      OperationBinKey          = 48
      Begin                    = 0
      InTable                  = 4
      InField                  = 1
      JumpToFound              = Show
      JumpToUnfound            = Bp
   END
END
