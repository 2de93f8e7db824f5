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
   Name                     = T
   MaxRecords               = 2
   BEGIN Field
      Name                     = F
      FieldType                = 0
      Size                     = 4
      Alignment                = 49
      Fill                     = 32
      CharacterFrom            = 32
      CharacterTo              = 122
   END
END
BEGIN Function
   Label                    = Start
   BEGIN Remark
      Label1                   = Main menu
      Row1                     = 1
      Col2                     = 1
      Row2                     = 1
   END
END
BEGIN Function
   Label                    = Choose
   BEGIN Menu
      Row1                     = 2
      Row2                     = 3
      Label1                   = Beep
      Label2                   = Quit
      JumpTo1                  = beeper
      JumpTo2                  = Done
   END
END
BEGIN Function
   Label                    = Beeper
   BEGIN Beep
   END
END
BEGIN Function
   Label                    = Msg
   BEGIN Message
      Label1                   = Beeped
      Flag2                    = 2
      Register2                = 1
      Label3                   = press a key
   END
END
BEGIN Function
   Label                    = Back
   BEGIN Menu
      Key1                     = True
      Key2                     = True
      KeyPressed1              = A
      KeyPressed2              = B
      Label1                   = Again
      Label2                   = Stop
      JumpTo1                  = Choose
      JumpTo2                  = Done
      Key3                     = False
      KeyPressed3              = a
      Row3                     = 4
   END
END
BEGIN Function
   Label                    = Done
   BEGIN Clear
   END
END
