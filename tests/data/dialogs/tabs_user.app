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
   Label                    = Text1
   BEGIN InputText
      Col                      = 3
      Row                      = 2
      Label                    = Name?
      Size                     = 12
      Flag                     = 1
      Table                    = 2
      Field                    = 1
      Register                 = 3
      Exception                = True
      ExceptionKey             = 4
      JumpTo                   = End1
   END
END
BEGIN Function
   Label                    = Number1
   BEGIN InputNumber
      Col                      = 1
      Row                      = 1
      Label                    = Qty
      Size                     = 6
      Flag                     = 2
      Table                    = 1
      Field                    = 1
      Register                 = 2
      Exception                = True
      ExceptionKey             = 1
      JumpTo                   = Text1
   END
END
BEGIN Function
   Label                    = Barcode1
   BEGIN InputBarcode
      Col                      = 1
      Row                      = 1
      Label                    = Scan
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
      Matrix25                 = True
      Matrix25Size1            = 4
      Matrix25Size2            = 10
      Matrix25Size3            = 0
      Matrix25CheckDigit       = True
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
      Exception                = True
      ExceptionKey             = 0
      JumpTo                   = Barcode1
   END
END
BEGIN Function
   Label                    = Remark1
   BEGIN Remark
      Col1                     = 1
      Col2                     = 1
      Col3                     = 1
      Col4                     = 5
      Row1                     = 1
      Row2                     = 3
      Row3                     = 3
      Row4                     = 1
      Flag1                    = 0
      Flag2                    = 2
      Flag3                    = 1
      Flag4                    = 1
      Label1                   = HELLO
      Label2                   = 
      Label3                   = 
      Label4                   = xyz
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Table4                   = 2
      Field1                   = 1
      Field2                   = 1
      Field3                   = 3
      Field4                   = 0
      Register1                = 1
      Register2                = 2
      Register3                = 1
      Register4                = 1
   END
END
BEGIN Function
   Label                    = Message1
   BEGIN Message
      Flag1                    = 0
      Flag2                    = 2
      Flag3                    = 0
      Label1                   = Stop
      Label2                   = 
      Label3                   = now
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 1
      Register2                = 3
      Register3                = 1
   END
END
BEGIN Function
   Label                    = Menu1
   BEGIN Menu
      Col1                     = 1
      Col2                     = 6
      Col3                     = 1
      Col4                     = 1
      Col5                     = 1
      Row1                     = 1
      Row2                     = 2
      Row3                     = 1
      Row4                     = 4
      Row5                     = 4
      Key1                     = True
      Key2                     = True
      Key3                     = True
      Key4                     = True
      Key5                     = False
      KeyPressed1              = 1
      KeyPressed2              = 7
      KeyPressed3              = 3
      KeyPressed4              = 4
      KeyPressed5              = 5
      Label1                   = one
      Label2                   = two
      Label3                   = 
      Label4                   = four
      Label5                   = 
      JumpTo1                  = Barcode1
      JumpTo2                  = End1
      JumpTo3                  = If1
      JumpTo4                  = If1
      JumpTo5                  = 
   END
END
BEGIN Function
   Label                    = If1
   BEGIN IfThen
      Flag1                    = 2
      Flag2                    = 0
      Label1                   = 
      Label2                   = YES
      Table1                   = 1
      Table2                   = 1
      Field1                   = 1
      Field2                   = 1
      Register1                = 3
      Register2                = 1
      Index1                   = 1
      Index2                   = 1
      Compare                  = 1
      CompareNumKey            = 48
      CompareStrKey            = 50
      JumpToTrue               = End1
      JumpToFalse              = Menu1
   END
END
BEGIN Function
   Label                    = Op1
   BEGIN Operation
      Flag1                    = 2
      Flag2                    = 0
      Flag3                    = 0
      Label2                   = ABCDEFGH
      Label3                   = 
      Table1                   = 1
      Table2                   = 1
      Table3                   = 1
      Field1                   = 1
      Field2                   = 1
      Field3                   = 1
      Register1                = 2
      Register2                = 1
      Register3                = 1
      Index1                   = 1
      Index2                   = 1
      Index3                   = 1
      Operation                = 2
      OperationNumKey          = 49
      OperationStrKey          = 49
      SezStr                   = True
      FirstPosiz               = 3
      LastPosiz                = 20
   END
END
BEGIN Function
   Label                    = Find1
   BEGIN Find
      Flag                     = 0
      Label                    = 4711
      Table                    = 1
      Field                    = 1
      Register                 = 1
      Operation                = 1
      OperationSeqKey          = 48
      OperationBinKey          = 48
      Begin                    = 0
      InTable                  = 1
      InField                  = 2
      JumpToFound              = Text1
      JumpToUnfound            = End1
   END
END
BEGIN Function
   Label                    = End1
   BEGIN GoTo
      JumpTo                   = 
   END
END
