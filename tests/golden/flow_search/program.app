VERSION 1.0
BEGIN Register
   Name                     = Status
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
   Name                     = STOCK
   MaxRecords               = 4
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 5
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = QTY
      FieldType                = 0
      Size                     = 3
      Alignment                = 48
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = ANIMALS
   MaxRecords               = 8
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 3
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = MIXED
   MaxRecords               = 6
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 3
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = LOG
   MaxRecords               = 1
   BEGIN Field
      Name                     = F1
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F2
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F3
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F4
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F5
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F6
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F7
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F8
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F9
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F10
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F11
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F12
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F13
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F14
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F15
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = F16
      FieldType                = 0
      Size                     = 2
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Table
   Name                     = PADDED
   MaxRecords               = 3
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = SeqLeft
   BEGIN Find
      JumpToFound              = SeqLeftY
      JumpToUnfound            = SeqLeftN
      Label                    = nuts
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqLeftY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 1
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqLeftN
   BEGIN GoTo
      JumpTo                   = SeqRight
   END
END
BEGIN Function
   Label                    = SeqRight
   BEGIN Find
      JumpToFound              = SeqRightY
      JumpToUnfound            = SeqRightN
      Label                    = 3
      InTable                  = 1
      InField                  = 2
   END
END
BEGIN Function
   Label                    = SeqRightY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 2
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqRightN
   BEGIN GoTo
      JumpTo                   = SeqFromHere
   END
END
BEGIN Function
   Label                    = SeqFromHere
   BEGIN Find
      JumpToFound              = SeqFromHereY
      JumpToUnfound            = SeqFromHereN
      Label                    = nuts
      Begin                    = 1
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqFromHereY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 3
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqFromHereN
   BEGIN GoTo
      JumpTo                   = Move
   END
END
BEGIN Function
   Label                    = Move
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 1
      Label2                   = 2
   END
END
BEGIN Function
   Label                    = SeqFromNext
   BEGIN Find
      JumpToFound              = SeqFromNextY
      JumpToUnfound            = SeqFromNextN
      Label                    = nuts
      Begin                    = 1
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqFromNextY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 4
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqFromNextN
   BEGIN GoTo
      JumpTo                   = SeqGreater
   END
END
BEGIN Function
   Label                    = SeqGreater
   BEGIN Find
      JumpToFound              = SeqGreaterY
      JumpToUnfound            = SeqGreaterN
      Label                    = c
      OperationSeqKey          = 50
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqGreaterY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 5
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqGreaterN
   BEGIN GoTo
      JumpTo                   = SeqLess
   END
END
BEGIN Function
   Label                    = SeqLess
   BEGIN Find
      JumpToFound              = SeqLessY
      JumpToUnfound            = SeqLessN
      Label                    = c
      OperationSeqKey          = 52
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqLessY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 6
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqLessN
   BEGIN GoTo
      JumpTo                   = SeqNotEq
   END
END
BEGIN Function
   Label                    = SeqNotEq
   BEGIN Find
      JumpToFound              = SeqNotEqY
      JumpToUnfound            = SeqNotEqN
      Label                    = bolts
      OperationSeqKey          = 49
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqNotEqY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 7
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqNotEqN
   BEGIN GoTo
      JumpTo                   = SeqBadKey
   END
END
BEGIN Function
   Label                    = SeqBadKey
   BEGIN Find
      JumpToFound              = SeqBadKeyY
      JumpToUnfound            = SeqBadKeyN
      Label                    = bolts
      OperationSeqKey          = 51
      InTable                  = 1
      InField                  = 1
   END
END
BEGIN Function
   Label                    = SeqBadKeyY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 8
      Flag2                    = 3
      Index2                   = 1
   END
END
BEGIN Function
   Label                    = SeqBadKeyN
   BEGIN GoTo
      JumpTo                   = BinFirst
   END
END
BEGIN Function
   Label                    = BinFirst
   BEGIN Find
      JumpToFound              = BinFirstY
      JumpToUnfound            = BinFirstN
      Label                    = ant
      Operation                = 1
      InTable                  = 2
      InField                  = 1
   END
END
BEGIN Function
   Label                    = BinFirstY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 9
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = BinFirstN
   BEGIN GoTo
      JumpTo                   = BinLast
   END
END
BEGIN Function
   Label                    = BinLast
   BEGIN Find
      JumpToFound              = BinLastY
      JumpToUnfound            = BinLastN
      Label                    = hen
      Operation                = 1
      InTable                  = 2
      InField                  = 1
   END
END
BEGIN Function
   Label                    = BinLastY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 10
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = BinLastN
   BEGIN GoTo
      JumpTo                   = BinMissing
   END
END
BEGIN Function
   Label                    = BinMissing
   BEGIN Find
      JumpToFound              = BinMissingY
      JumpToUnfound            = BinMissingN
      Label                    = zebra
      Operation                = 1
      InTable                  = 2
      InField                  = 1
   END
END
BEGIN Function
   Label                    = BinMissingY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 11
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = BinMissingN
   BEGIN GoTo
      JumpTo                   = Set
   END
END
BEGIN Function
   Label                    = Set
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = dog
   END
END
BEGIN Function
   Label                    = BinReg
   BEGIN Find
      JumpToFound              = BinRegY
      JumpToUnfound            = BinRegN
      Flag                     = 2
      Register                 = 2
      Operation                = 1
      InTable                  = 2
      InField                  = 1
   END
END
BEGIN Function
   Label                    = BinRegY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 12
      Flag2                    = 3
      Index2                   = 2
   END
END
BEGIN Function
   Label                    = BinRegN
   BEGIN GoTo
      JumpTo                   = Unsorted
   END
END
BEGIN Function
   Label                    = Unsorted
   BEGIN Find
      JumpToFound              = UnsortedY
      JumpToUnfound            = UnsortedN
      Label                    = cat
      Operation                = 1
      InTable                  = 3
      InField                  = 1
   END
END
BEGIN Function
   Label                    = UnsortedY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 13
      Flag2                    = 3
      Index2                   = 3
   END
END
BEGIN Function
   Label                    = UnsortedN
   BEGIN GoTo
      JumpTo                   = UnsortedTail
   END
END
BEGIN Function
   Label                    = UnsortedTail
   BEGIN Find
      JumpToFound              = UnsortedTailY
      JumpToUnfound            = UnsortedTailN
      Label                    = fox
      Operation                = 1
      InTable                  = 3
      InField                  = 1
   END
END
BEGIN Function
   Label                    = UnsortedTailY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 14
      Flag2                    = 3
      Index2                   = 3
   END
END
BEGIN Function
   Label                    = UnsortedTailN
   BEGIN GoTo
      JumpTo                   = Padded
   END
END
BEGIN Function
   Label                    = Padded
   BEGIN Find
      JumpToFound              = PaddedY
      JumpToUnfound            = PaddedN
      Label                    = ant
      Operation                = 1
      InTable                  = 5
      InField                  = 1
   END
END
BEGIN Function
   Label                    = PaddedY
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 4
      Field1                   = 15
      Flag2                    = 3
      Index2                   = 5
   END
END
BEGIN Function
   Label                    = PaddedN
   BEGIN GoTo
      JumpTo                   = End
   END
END
BEGIN Function
   Label                    = End
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Flag2                    = 3
      Index2                   = 1
   END
END
