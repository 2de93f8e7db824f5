VERSION 1.0
BEGIN Register
   Name                     = Status
END
BEGIN Register
   Name                     = R2
END
BEGIN Table
   Name                     = ART
   MaxRecords               = 2
   BEGIN Field
      Name                     = CODE
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = EAN128tb
   MaxRecords               = 1
   BEGIN Field
      Name                     = AI
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = LOT
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = QTY
      FieldType                = 0
      Size                     = 3
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Keep
   BEGIN InputText
      Col                      = 1
      Row                      = 3
      Label                    = R
      Size                     = 0
      Flag                     = 2
      Table                    = 1
      Field                    = 1
      Register                 = 2
      Exception                = False
      ExceptionKey             = 0
      JumpTo                   = 
   END
END
BEGIN Function
   Label                    = Plain
   BEGIN InputText
      Col                      = 1
      Row                      = 2
      Label                    = T
      Size                     = 6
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
   Label                    = Scan
   BEGIN InputBarcode
      Col                      = 1
      Row                      = 1
      Label                    = EAN
      Standard39               = False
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
      Code128                  = True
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
      ExceptionKey             = 1
      JumpTo                   = Scan
   END
END
