VERSION 1.0
BEGIN Configuration
   BaudRate                 = 54
   DataBits                 = 48
   Parity                   = 49
   Comunication             = 50
   Interface                = 49
   ID                       = 12
   Delay                    = 2
   CheckSum                 = 48
   SOB                      = 34
   EOB                      = 45
   EOT                      = 35
   MessageRow1              =   Stock count
   MessageRow2              =   Kelvrin demo
   MessageRow3              = 
   MessageRow4              = Press a key
   Intensity                = 51
   Note                     = 52
   Period                   = 49
END
BEGIN Register
   Name                     = R1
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
BEGIN Function
   Label                    = Ask
   BEGIN InputText
      Label                    = Name?
      Flag                     = 2
      Register                 = 2
      Exception                = True
      ExceptionKey             = 3
      JumpTo                   = Stop
   END
END
BEGIN Function
   Label                    = Scan
   BEGIN InputBarcode
      Label                    = Scan
      Flag                     = 2
      Register                 = 3
      ExceptionKey             = 2
      Interleaved25            = True
      Interleaved25CheckDigit  = True
   END
END
BEGIN Function
   Label                    = Stop
   BEGIN Clear
   END
END
