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
   Label                    = Ask
   BEGIN InputText
      Col                      = 3
      Row                      = 2
      Label                    = Who?
      Size                     = 0
      Flag                     = 2
      Table                    = 1
      Field                    = 1
      Register                 = 20
      Exception                = True
      ExceptionKey             = 2
      JumpTo                   = Count
   END
END
BEGIN Function
   Label                    = Count
   BEGIN InputText
      Col                      = 1
      Row                      = 2
      Label                    = Name?
      Size                     = 12
      Flag                     = 2
      Table                    = 11
      Field                    = 4
      Register                 = 20
      Exception                = True
      ExceptionKey             = 0
      JumpTo                   = Barcode1
   END
END
BEGIN Function
   Label                    = Qty
   BEGIN InputNumber
      Col                      = 5
      Row                      = 1
      Label                    = Qty
      Size                     = 32
      Flag                     = 1
      Table                    = 12
      Field                    = 9
      Register                 = 16
      Exception                = False
      ExceptionKey             = 3
      JumpTo                   =  Ask 
   END
END
BEGIN Function
   Label                    = Day
   BEGIN InputDate
      Flag                     = 2
      Table                    = 2
      Field                    = 3
      Register                 = 25
   END
END
BEGIN Function
   Label                    = Hour
   BEGIN InputTime
      Flag                     = 1
      Table                    = 1
      Field                    = 7
      Register                 = 8
   END
END
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Col                      = 1
      Row                      = 1
      Label                    = Scan
      Standard39               = True
      Standard39Size1          = 4
      Standard39Size2          = 5
      Standard39Size3          = 6
      Standard39CheckDigit     = True
      Interleaved25            = True
      Interleaved25Size1       = 6
      Interleaved25Size2       = 14
      Interleaved25Size3       = 0
      Interleaved25CheckDigit  = True
      Matrix25                 = False
      Matrix25Size1            = 5
      Matrix25Size2            = 0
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
      Extended39               = True
      Extended39Size1          = 7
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
      Code128                  = True
      Code128Size1             = 0
      Code128Size2             = 30
      Code128Size3             = 0
      Code93                   = True
      Code93Size1              = 3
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
      UpcB                     = True
      UpcBSize1                = 0
      UpcBSize2                = 0
      UpcBSize3                = 0
      UpcAPlus0                = True
      UpcAPlus0Size1           = 0
      UpcAPlus0Size2           = 0
      UpcAPlus0Size3           = 0
      UpcEWithout0             = True
      UpcEWithout0Size1        = 0
      UpcEWithout0Size2        = 0
      UpcEWithout0Size3        = 0
      Zellweger                = False
      ZellwegerSize1           = 0
      ZellwegerSize2           = 0
      ZellwegerSize3           = 0
      Flag                     = 2
      Table                    = 14
      Field                    = 2
      Register                 = 18
      Exception                = True
      ExceptionKey             = 9
      JumpTo                   = Ask
   END
END
BEGIN Function
   Label                    = Odd
   BEGIN InputText
      Col                      = 0
      Row                      = 40
      Label                    = Name?
      Size                     = -3
      Flag                     = 7
      Table                    = 0
      Field                    = 0
      Register                 = 0
      Exception                = True
      ExceptionKey             = 200
      JumpTo                   = Barcode1
   END
END
