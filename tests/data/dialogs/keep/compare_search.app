VERSION 1.0
BEGIN Table
   Name                     = Words
   MaxRecords               = 4
   BEGIN Field
      Name                     = Key
      FieldType                = 0
      Size                     = 8
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Compare
   BEGIN IfThen
      Label1                   = 7
      Label2                   = 007
      Compare                  = 5
      JumpToTrue               = Same
      JumpToFalse              = Differ
   END
END
BEGIN Function
   Label                    = Same
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = SAME
   END
END
BEGIN Function
   Label                    = Skip
   BEGIN GoTo
      JumpTo                   = Fill
   END
END
BEGIN Function
   Label                    = Differ
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = DIFFER
   END
END
BEGIN Function
   Label                    = Fill
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 1
      Label2                   = 0
   END
END
BEGIN Function
   Label                    = A
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 1
      Label2                   = A
   END
END
BEGIN Function
   Label                    = Next
   BEGIN Operation
      Flag1                    = 3
      Index1                   = 1
      Label2                   = 1
   END
END
BEGIN Function
   Label                    = B
   BEGIN Operation
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 1
      Label2                   = B
   END
END
BEGIN Function
   Label                    = Search
   BEGIN Find
      Label                    = B
      Operation                = 3
      InTable                  = 1
      InField                  = 1
      JumpToFound              = Found
      JumpToUnfound            = Lost
   END
END
BEGIN Function
   Label                    = Lost
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = LOST
   END
END
BEGIN Function
   Label                    = Out
   BEGIN GoTo
      JumpTo                   = Fin
   END
END
BEGIN Function
   Label                    = Found
   BEGIN Operation
      Flag1                    = 2
      Register1                = 3
      Label2                   = FOUND
   END
END
BEGIN Function
   Label                    = Fin
   BEGIN Beep
   END
END
