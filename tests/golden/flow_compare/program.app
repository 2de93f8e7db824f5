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
   Name                     = VALS
   MaxRecords               = 2
   BEGIN Field
      Name                     = NAME
      FieldType                = 0
      Size                     = 6
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
   BEGIN Field
      Name                     = NUM
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = NumEq7
   BEGIN IfThen
      JumpToTrue               = NumEq7T
      JumpToFalse              = NumEq7F
      Label1                   = 7
      Label2                   = 007
      CompareNumKey            = 48
   END
END
BEGIN Function
   Label                    = NumEq7T
   BEGIN GoTo
      JumpTo                   = TextEq7
   END
END
BEGIN Function
   Label                    = NumEq7F
   BEGIN GoTo
      JumpTo                   = TextEq7
   END
END
BEGIN Function
   Label                    = TextEq7
   BEGIN IfThen
      JumpToTrue               = TextEq7T
      JumpToFalse              = TextEq7F
      Label1                   = 7
      Label2                   = 007
      Compare                  = 1
      CompareStrKey            = 48
   END
END
BEGIN Function
   Label                    = TextEq7T
   BEGIN GoTo
      JumpTo                   = NumField
   END
END
BEGIN Function
   Label                    = TextEq7F
   BEGIN GoTo
      JumpTo                   = NumField
   END
END
BEGIN Function
   Label                    = NumField
   BEGIN IfThen
      JumpToTrue               = NumFieldT
      JumpToFalse              = NumFieldF
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Label2                   = 42
      CompareNumKey            = 48
   END
END
BEGIN Function
   Label                    = NumFieldT
   BEGIN GoTo
      JumpTo                   = TextField
   END
END
BEGIN Function
   Label                    = NumFieldF
   BEGIN GoTo
      JumpTo                   = TextField
   END
END
BEGIN Function
   Label                    = TextField
   BEGIN IfThen
      JumpToTrue               = TextFieldT
      JumpToFalse              = TextFieldF
      Flag1                    = 1
      Table1                   = 1
      Field1                   = 2
      Label2                   = 42
      Compare                  = 1
      CompareStrKey            = 48
   END
END
BEGIN Function
   Label                    = TextFieldT
   BEGIN GoTo
      JumpTo                   = TextCase
   END
END
BEGIN Function
   Label                    = TextFieldF
   BEGIN GoTo
      JumpTo                   = TextCase
   END
END
BEGIN Function
   Label                    = TextCase
   BEGIN IfThen
      JumpToTrue               = TextCaseT
      JumpToFalse              = TextCaseF
      Label1                   = Word
      Label2                   = word
      Compare                  = 1
      CompareStrKey            = 52
   END
END
BEGIN Function
   Label                    = TextCaseT
   BEGIN GoTo
      JumpTo                   = TextBlank
   END
END
BEGIN Function
   Label                    = TextCaseF
   BEGIN GoTo
      JumpTo                   = TextBlank
   END
END
BEGIN Function
   Label                    = TextBlank
   BEGIN IfThen
      JumpToTrue               = TextBlankT
      JumpToFalse              = TextBlankF
      Label1                   = ab 
      Label2                   = ab
      Compare                  = 1
      CompareStrKey            = 50
   END
END
BEGIN Function
   Label                    = TextBlankT
   BEGIN GoTo
      JumpTo                   = TextDigits
   END
END
BEGIN Function
   Label                    = TextBlankF
   BEGIN GoTo
      JumpTo                   = TextDigits
   END
END
BEGIN Function
   Label                    = TextDigits
   BEGIN IfThen
      JumpToTrue               = TextDigitsT
      JumpToFalse              = TextDigitsF
      Label1                   = 10
      Label2                   = 9
      Compare                  = 1
      CompareStrKey            = 50
   END
END
BEGIN Function
   Label                    = TextDigitsT
   BEGIN GoTo
      JumpTo                   = NumDigits
   END
END
BEGIN Function
   Label                    = TextDigitsF
   BEGIN GoTo
      JumpTo                   = NumDigits
   END
END
BEGIN Function
   Label                    = NumDigits
   BEGIN IfThen
      JumpToTrue               = NumDigitsT
      JumpToFalse              = NumDigitsF
      Label1                   = 10
      Label2                   = 9
      CompareNumKey            = 50
   END
END
BEGIN Function
   Label                    = NumDigitsT
   BEGIN GoTo
      JumpTo                   = Status00
   END
END
BEGIN Function
   Label                    = NumDigitsF
   BEGIN GoTo
      JumpTo                   = Status00
   END
END
BEGIN Function
   Label                    = Status00
   BEGIN IfThen
      JumpToTrue               = Status00T
      JumpToFalse              = Status00F
      Flag1                    = 2
      Register1                = 1
      Label2                   = 0
      CompareNumKey            = 48
   END
END
BEGIN Function
   Label                    = Status00T
   BEGIN GoTo
      JumpTo                   = Letters
   END
END
BEGIN Function
   Label                    = Status00F
   BEGIN GoTo
      JumpTo                   = Letters
   END
END
BEGIN Function
   Label                    = Letters
   BEGIN IfThen
      JumpToTrue               = LettersT
      JumpToFalse              = LettersF
      Label1                   = abc
      Label2                   = 0
      CompareNumKey            = 48
   END
END
BEGIN Function
   Label                    = LettersT
   BEGIN GoTo
      JumpTo                   = Single
   END
END
BEGIN Function
   Label                    = LettersF
   BEGIN GoTo
      JumpTo                   = Single
   END
END
BEGIN Function
   Label                    = Single
   BEGIN IfThen
      JumpToTrue               = SingleT
      JumpToFalse              = SingleF
      Label1                   = 16777217
      Label2                   = 16777216
      CompareNumKey            = 48
   END
END
BEGIN Function
   Label                    = SingleT
   BEGIN GoTo
      JumpTo                   = Pointer
   END
END
BEGIN Function
   Label                    = SingleF
   BEGIN GoTo
      JumpTo                   = Pointer
   END
END
BEGIN Function
   Label                    = Pointer
   BEGIN IfThen
      JumpToTrue               = PointerT
      JumpToFalse              = PointerF
      Flag1                    = 3
      Index1                   = 1
      Label2                   = 1
      CompareNumKey            = 52
   END
END
BEGIN Function
   Label                    = PointerT
   BEGIN GoTo
      JumpTo                   = NotEqual
   END
END
BEGIN Function
   Label                    = PointerF
   BEGIN GoTo
      JumpTo                   = NotEqual
   END
END
BEGIN Function
   Label                    = NotEqual
   BEGIN IfThen
      JumpToTrue               = NotEqualT
      JumpToFalse              = NotEqualF
      Label1                   = 2,5
      Label2                   = 2.5
      CompareNumKey            = 49
   END
END
BEGIN Function
   Label                    = NotEqualT
   BEGIN GoTo
      JumpTo                   = LessEq
   END
END
BEGIN Function
   Label                    = NotEqualF
   BEGIN GoTo
      JumpTo                   = LessEq
   END
END
BEGIN Function
   Label                    = LessEq
   BEGIN IfThen
      JumpToTrue               = LessEqT
      JumpToFalse              = LessEqF
      Label1                   = -1.5
      Label2                   = -1.5
      CompareNumKey            = 53
   END
END
BEGIN Function
   Label                    = LessEqT
   BEGIN GoTo
      JumpTo                   = GreaterEq
   END
END
BEGIN Function
   Label                    = LessEqF
   BEGIN GoTo
      JumpTo                   = GreaterEq
   END
END
BEGIN Function
   Label                    = GreaterEq
   BEGIN IfThen
      JumpToTrue               = GreaterEqT
      JumpToFalse              = GreaterEqF
      Label1                   = 3
      Label2                   = 3.5
      CompareNumKey            = 51
   END
END
BEGIN Function
   Label                    = GreaterEqT
   BEGIN GoTo
      JumpTo                   = Undecided
   END
END
BEGIN Function
   Label                    = GreaterEqF
   BEGIN GoTo
      JumpTo                   = Undecided
   END
END
BEGIN Function
   Label                    = Undecided
   BEGIN IfThen
      Label1                   = a
      Label2                   = b
      Compare                  = 1
      CompareStrKey            = 49
      JumpToTrue               = Never
      JumpToFalse              = Never
   END
END
BEGIN Function
   Label                    = Never
   BEGIN Operation
      Flag1                    = 2
      Register1                = 2
      Label2                   = not reached
   END
END
