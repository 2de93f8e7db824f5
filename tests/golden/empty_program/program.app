VERSION 1.0
BEGIN Register
   Name                     = Status
END
