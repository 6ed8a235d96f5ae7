"""One concrete instance of each row of the instruction table, and the values it runs over.

Each instance fills the placeholders of its row's mnemonic with the operands the program
prepares before it (simulate_instructions.py):

- direCt 0x30, holding the operand value V; 0x38, holding its complement (a destination
  that visibly changes);
- Rn R3 and the cell @R1 points to (0x31), both holding V; external RAM holds V at 0x0031
  (@R1, with P2 = 0) and at DPTR = 0x0100 + A;
- Bit 0x20.3, bit 3 of 0x20, which holds V; the stack pointer 0x50, its top holding V;
- an immediate is V ({v}), A's value ({a}) where the destination already holds V, or the
  16-bit V * 256 + A ({w}); rel, Addr11 and Addr16 are the label {target}.

Where the table's spelling is not what as31 takes, the instance says so beside the row:
`spelling` gives the row's mnemonic and the form as31 reads in its place.
"""

from dataclasses import dataclass

FALLS_THROUGH, JUMPS, BRANCHES = "falls through", "jumps", "branches"


@dataclass(frozen=True)
class Instance:
    text: str
    flow: str = FALLS_THROUGH  # BRANCHES: a conditional jump, seen both taken and not taken
    prepare: tuple = ()  # lines that set up what only this instance needs
    spelling: tuple | None = None  # (the row's mnemonic, the form as31 takes), with `note`
    note: str = ""


PUSH_TARGET = ("MOV DPTR,#{target}", "PUSH DPL", "PUSH DPH")  # a return address to {target}
ACC_NOTE = ("as31, like A51 and most 8051 assemblers, takes PUSH and POP of a direct address "
            "only: the accumulator is written as its register ACC (0E0H)")
BIT_REL_NOTE = "as31 separates the bit and the jump target by a comma"

INSTANCES = {
    0: Instance("MOV A,0x30"),
    1: Instance("MOV A,#{v}"),
    2: Instance("MOV A,R3"),
    3: Instance("MOV A,@R1"),
    4: Instance("MOV R3,0x38"),
    5: Instance("MOV R3,#{a}"),
    6: Instance("MOV R3,A"),
    7: Instance("MOV 0x38,0x30"),
    8: Instance("MOV 0x38,#{v}"),
    9: Instance("MOV 0x30,A"),
    10: Instance("MOV 0x38,R3"),
    11: Instance("MOV 0x38,@R1"),
    12: Instance("MOV @R1,0x38"),
    13: Instance("MOV @R1,#{a}"),
    14: Instance("MOV @R1,A"),
    15: Instance("MOVC A,@A+DPTR", prepare=("MOV DPTR,#{table}",)),
    16: Instance("MOVC A,@A+PC"),
    17: Instance("MOVX @DPTR,A"),
    18: Instance("MOVX A,@DPTR"),
    19: Instance("MOVX A,@R1"),
    20: Instance("MOVX @R1,A"),
    21: Instance("PUSH 0x30"),
    22: Instance("PUSH ACC", spelling=("PUSH  A", "PUSH  ACC"), note=ACC_NOTE),
    23: Instance("POP 0x38"),
    24: Instance("POP ACC", spelling=("POP A", "POP ACC"), note=ACC_NOTE),
    25: Instance("XCH A,R3"),
    26: Instance("XCH A,@R1"),
    27: Instance("XCH A,0x30"),
    28: Instance("XCHD A,@R1"),
    29: Instance("SWAP A"),
    30: Instance("MOV DPTR,#{w}"),
    31: Instance("ADD A,#{v}"),
    32: Instance("ADD A,0x30"),
    33: Instance("ADD A,R3"),
    34: Instance("ADD A,@R1"),
    35: Instance("ADDC A,0x30"),
    36: Instance("ADDC A,#{v}"),
    37: Instance("ADDC A,R3"),
    38: Instance("ADDC A,@R1"),
    39: Instance("SUBB A,0x30"),
    40: Instance("SUBB A,#{v}"),
    41: Instance("SUBB A,R3"),
    42: Instance("SUBB A,@R1"),
    43: Instance("MUL AB"),
    44: Instance("DIV AB"),
    45: Instance("INC A"),
    46: Instance("INC 0x30"),
    47: Instance("INC @R1"),
    48: Instance("INC R3"),
    49: Instance("INC DPTR"),
    50: Instance("DEC A"),
    51: Instance("DEC 0x30"),
    52: Instance("DEC @R1"),
    53: Instance("DEC R3"),
    54: Instance("DA A"),
    55: Instance("RL A"),
    56: Instance("RR A"),
    57: Instance("RLC A"),
    58: Instance("RRC A"),
    59: Instance("SWAP A"),
    60: Instance("CPL A"),
    61: Instance("CLR A"),
    62: Instance("ANL A,0x30"),
    63: Instance("ANL 0x30,#{a}"),
    64: Instance("ANL A,#{v}"),
    65: Instance("ANL A,R3"),
    66: Instance("ANL 0x30,A"),
    67: Instance("ANL A,@R1"),
    68: Instance("ORL A,0x30"),
    69: Instance("ORL 0x30,#{a}"),
    70: Instance("ORL A,#{v}"),
    71: Instance("ORL A,R3"),
    72: Instance("ORL 0x30,A"),
    73: Instance("ORL A,@R1"),
    74: Instance("XRL A,0x30"),
    75: Instance("XRL 0x30,#{a}"),
    76: Instance("XRL A,#{v}"),
    77: Instance("XRL A,R3"),
    78: Instance("XRL 0x30,A"),
    79: Instance("XRL A,@R1"),
    80: Instance("CLR C"),
    81: Instance("CLR 0x20.3"),
    82: Instance("SETB C"),
    83: Instance("SETB 0x20.3"),
    84: Instance("CPL C"),
    85: Instance("CPL 0x20.3"),
    86: Instance("ANL C,0x20.3"),
    87: Instance("ANL C,/0x20.3"),
    88: Instance("ANL A,#{v}"),
    89: Instance("ORL C,0x20.3"),
    90: Instance("ORL C,/0x20.3"),
    91: Instance("ORL A,#{v}"),
    92: Instance("MOV C,0x20.3"),
    93: Instance("MOV 0x20.3,C"),
    94: Instance("JC {target}", BRANCHES),
    95: Instance("JNC {target}", BRANCHES),
    96: Instance("JB 0x20.3,{target}", BRANCHES, spelling=("JB Bit rel", "JB Bit,rel"), note=BIT_REL_NOTE),
    97: Instance("JNB 0x20.3,{target}", BRANCHES, spelling=("JNB Bit rel", "JNB Bit,rel"), note=BIT_REL_NOTE),
    98: Instance("JBC 0x20.3,{target}", BRANCHES, spelling=("JBC Bit rel", "JBC Bit,rel"), note=BIT_REL_NOTE),
    99: Instance("ACALL {target}", JUMPS),
    100: Instance("LCALL {target}", JUMPS),
    101: Instance("RET", JUMPS, prepare=PUSH_TARGET),
    102: Instance("RETI", JUMPS, prepare=PUSH_TARGET),
    103: Instance("AJMP {target}", JUMPS),
    104: Instance("LJMP {target}", JUMPS),
    105: Instance("SJMP {target}", JUMPS),
    106: Instance("JMP @A+DPTR", JUMPS, prepare=("MOV DPTR,#{target}-{a}",)),
    107: Instance("JZ {target}", BRANCHES),
    108: Instance("JNZ {target}", BRANCHES),
    109: Instance("CJNE A,0x30,{target}", BRANCHES),
    110: Instance("CJNE A,#{v},{target}", BRANCHES),
    111: Instance("CJNE R3,#{a},{target}", BRANCHES),
    112: Instance("CJNE @R1,#{a},{target}", BRANCHES),
    113: Instance("DJNZ R3,{target}", BRANCHES),
    114: Instance("DJNZ 0x30,{target}", BRANCHES),
    115: Instance("NOP"),
}

# The PSW before an instance: every flag clear, or CY, AC, F0, OV and PSW.1 set; register
# bank 0 either way. P follows A.
CLEAR, SET = 0x00, 0xE6


@dataclass(frozen=True)
class Case:
    a: int  # the accumulator
    v: int  # the operand value
    b: int  # register B
    psw: int

    def __str__(self):
        return f"A={self.a:02X}H, V={self.v:02X}H, B={self.b:02X}H, PSW={self.psw:02X}H"


# Values chosen to move each flag, taken by every instance.
CASES = (
    Case(0x00, 0x00, 0x00, CLEAR),  # a zero result; A equals the operand; A = 0 for JZ
    Case(0x0F, 0x01, 0x03, CLEAR),  # a carry out of bit 3 (AC); the operand 1: DJNZ falls through
    Case(0x7F, 0x01, 0x10, CLEAR),  # signed overflow, 127 + 1; parity changes
    Case(0xFF, 0x01, 0xFF, CLEAR),  # a carry out of bit 7 and a zero sum; 255 x 255 overflows a byte
    Case(0x80, 0x80, 0x02, SET),  # 80H + 80H carries and overflows; flags set before, AC clears
    Case(0x01, 0x02, 0x00, SET),  # a borrow out of 1 - 2; B = 0 for DIV
    Case(0x10, 0x21, 0x00, CLEAR),  # A below the operand with CY clear: CJNE sets CY, SUBB AC; B = 0
    Case(0x9A, 0x08, 0x07, CLEAR),  # DA A carries out of 99; bit 3 of the operand set
    Case(0xA0, 0xF7, 0x20, SET),  # DA A adds 60H; A above the operand with CY set; bit 3 clear
    Case(0x55, 0x5D, 0x11, SET),  # bit 3 set under CY set; odd parity in, even out of INC
    Case(0x3C, 0x3C, 0x0F, CLEAR),  # equal operands: CJNE falls through
)
