"""What the instruction table's descriptions say, read mechanically.

Two readings, each of the description's own wording, so that a reworded row is read anew:

- `read_flags`: what a description says of the PSW flags. Every mention of a flag (CY, AC,
  OV, P, 标志, 进位, 借位, 溢出, 奇偶) must belong to one of the phrases below; one that does
  not is left over, and the row is unreadable.
- `read_notation`: the register-transfer statement that the descriptions of the data
  transfer and arithmetic rows begin with ("(A)+#dAtA→(A)", "((Ri))→(A)", "(A)←→(direCt)"),
  parsed into statements that `execute` carries out on a machine state.
"""

import re
from dataclasses import dataclass, field

# The bits of the PSW, from bit 7 down; PSW.1 has no name on the 8051.
PSW_BITS = ("CY", "AC", "F0", "RS1", "RS0", "OV", "PSW.1", "P")
ALL_PSW = frozenset(PSW_BITS)

# A flag by its letters, with its Chinese name in front if it has one ("进位标志位CY").
FLAG = r"(?:(?:辅助进位|进位|溢出|奇偶)标志位?)?(?<![A-Za-z.])(CY|AC|OV|P)(?![A-Za-z])"
FLAG_LIST = FLAG + r"(?:[、和]" + FLAG + r")*"
FLAG_LETTERS = re.compile(r"(?<![A-Za-z.])(CY|AC|OV|P)(?![A-Za-z])")
# Whatever names a flag; each must be part of a phrase that `read_flags` knows.
FLAG_MENTION = re.compile(FLAG_LETTERS.pattern + r"|标志|进位|借位|溢出|奇偶")
# A value set in a clause that tests nothing ("CY总是清0", not "积大于0FFH时OV置1").
SET_VALUE = re.compile(FLAG + r"(?:总是|随之)?(置1|清0|取反)")
CONDITION = re.compile(r"时|否则")
CLAUSE = re.compile(r"[^,，。]+")

# The phrases, in the order they are taken out of the description: what each says of the
# flags it names. A flag that the instruction tests or uses (READ) is no statement of what
# changes.
NO_FLAG = "no flag changes"
KEPT = "kept"
CHANGED = "changed"
READ = "read"
NOT_A_FLAG = "not a flag"
FLAG_PHRASES = (
    # the carry inside DPTR, from DPL into DPH
    (NOT_A_FLAG, re.compile(r"向DPH进位")),
    (NO_FLAG, re.compile(r"不影响标志位")),
    # 不影响CY
    (KEPT, re.compile(r"不影响" + FLAG_LIST)),
    # 影响CY、AC、OV和P; 只影响奇偶标志位P
    (CHANGED, re.compile(r"(?<!不)影响" + FLAG_LIST)),
    # OV置1; CY总是清0; 将进位标志位CY取反
    (CHANGED, SET_VALUE),
    # P随A中的结果变化
    (CHANGED, re.compile(FLAG + r"随A中的结果变化")),
    # →进位标志位CY; A.7移入CY
    (CHANGED, re.compile(r"(?:→|移入)" + FLAG)),
    # 当进位标志位CY=1就跳至rel; AC=1时
    (READ, re.compile(FLAG + r"=[01]")),
    # CY原来的值; 进位标志位CY的值
    (READ, re.compile(FLAG + r"(?:原来)?的值")),
    # 将进位标志CY AND Bit值
    (READ, re.compile(FLAG + r" (?:AND|OR) ")),
    # 连同借位位相减; 累加器A连同进位标志位CY一起循环左移
    (READ, re.compile(r"连同(?:(?:进位|借位)位|" + FLAG + ")")),
)


@dataclass
class FlagSentence:
    changed: set = field(default_factory=set)  # flags said to change
    kept: set = field(default_factory=set)  # flags said not to change
    values: dict = field(default_factory=dict)  # flag: "置1", "清0" or "取反", for any operands
    unread: list = field(default_factory=list)  # mentions of a flag in no known phrase

    def says_what_changes(self):
        return bool(self.changed or self.kept)


def read_flags(description):
    sentence = FlagSentence()
    for clause in CLAUSE.findall(description):
        if not CONDITION.search(clause):
            sentence.values |= {m.group(1): m.group(2) for m in SET_VALUE.finditer(clause)}
    text = description
    for role, phrase in FLAG_PHRASES:
        for match in phrase.finditer(text):
            flags = set(FLAG_LETTERS.findall(match.group(0)))
            if role == NO_FLAG:
                sentence.kept |= ALL_PSW
            elif role == KEPT:
                sentence.kept |= flags
            elif role == CHANGED:
                sentence.changed |= flags
        text = phrase.sub(lambda m: "\0" * len(m.group(0)), text)
    sentence.unread = [m.group(0) for m in FLAG_MENTION.finditer(text)]
    return sentence


# --- The register-transfer notation ---------------------------------------------------------

# Names inside parentheses, longest first: registers, and the table's placeholders, which
# stand for the operands of the instance ("源" and "目的" mark the source and the destination
# of MOV direCt,direCt).
NAMES = ("源direCt", "目的direCt", "direCt", "DPTR", "DPH", "DPL", "SP", "PC", "Rn", "Ri", "A", "B", "C")
IMMEDIATES = ("#dAtAH", "#dAtAL", "#dAtA16", "#dAtA")
OPERATORS = ("+", "-", "－", "×", "÷")
NIBBLES = {"3-0": 0x0F, "7-4": 0xF0}


class NotationError(Exception):
    """The text is not a statement of the notation."""


class Undefined(Exception):
    """The statement gives no value for this state (a division by zero)."""


@dataclass(frozen=True)
class Location:
    name: str | None  # a register or placeholder; None for a memory cell
    address: tuple | None = None  # for a memory cell: the expression of its address
    nibble: str | None = None  # "3-0" or "7-4" for half of the location


@dataclass(frozen=True)
class Statement:
    source: tuple  # an expression: terms and operators, alternately
    destinations: tuple  # the locations written, in the order the statement names them
    exchange: bool = False  # ←→: source and destination trade contents


class NotationParser:
    def __init__(self, text):
        self.text = text
        self.at = 0

    def take(self, *choices):
        for choice in choices:
            if self.text.startswith(choice, self.at):
                self.at += len(choice)
                return choice
        return None

    def expect(self, what):
        if not self.take(what):
            raise NotationError(f"{what!r} expected at {self.text[self.at:self.at + 12]!r}")

    def location(self):
        self.expect("(")
        if self.text.startswith("(", self.at):
            address = self.expression()
            name = None
        else:
            name = self.take(*NAMES)
            if not name:
                raise NotationError(f"no register at {self.text[self.at:self.at + 12]!r}")
            address = None
        nibble = self.take(*NIBBLES)
        self.expect(")")
        return Location(name, address, nibble)

    def term(self):
        immediate = self.take(*IMMEDIATES)
        if immediate:
            return immediate
        digits = re.match(r"\d+", self.text[self.at :])
        if digits:
            self.at += len(digits.group(0))
            return int(digits.group(0))
        return self.location()

    def expression(self):
        terms = [self.term()]
        while operator := self.take(*OPERATORS):
            terms += [operator, self.term()]
        return tuple(terms)

    def statement(self):
        source = self.expression()
        if self.take("←→"):
            if len(source) != 1 or not isinstance(source[0], Location):
                raise NotationError("an exchange is between two locations")
            return Statement(source, (self.location(),), exchange=True)
        self.expect("→")
        destinations = [self.location()]
        while self.take("和"):
            destinations.append(self.location())
        return Statement(source, tuple(destinations))

    def statements(self):
        statements = [self.statement()]
        while self.text.startswith(",", self.at):
            start = self.at
            self.at += 1
            try:
                statements.append(self.statement())
            except NotationError:
                self.at = start  # the comma belongs to the explanation
                break
        return statements


def read_notation(description):
    """The statements a description begins with."""
    return NotationParser(description).statements()


# --- Carrying a statement out -----------------------------------------------------------------

SFR = {"A": 0xE0, "B": 0xF0, "SP": 0x81, "DPL": 0x82, "DPH": 0x83, "PSW": 0xD0}


@dataclass
class Machine:
    """The state a statement reads and writes: internal RAM (0x00-0x7F), the SFRs
    (0x80-0xFF), external RAM from 0, program memory, and PC."""

    iram: list
    sfr: dict
    xram: list
    code: dict
    pc: int

    def cells(self):
        """Every cell, for comparing two states."""
        return ({("iram", a): v for a, v in enumerate(self.iram)}
                | {("sfr", a): v for a, v in self.sfr.items()}
                | {("xram", a): v for a, v in enumerate(self.xram)}
                | {("pc",): self.pc})


@dataclass(frozen=True)
class Operands:
    """The operands of the instance that the placeholders of the row's mnemonic stand for,
    and the memory its doubled parentheses address."""

    direct: tuple = ()  # the direct addresses, in the order the mnemonic names them
    immediate: int | None = None
    register: int | None = None  # n of Rn
    pointer: int | None = None  # i of @Ri
    memory: str = "iram"  # "code" for MOVC, "xram" for MOVX


class Executor:
    def __init__(self, machine, operands):
        self.machine = machine
        self.operands = operands
        self.written = set()

    def register_cell(self, number):
        bank = self.machine.sfr[SFR["PSW"]] >> 3 & 3
        return ("iram", bank * 8 + number)

    def direct_cell(self, address):
        return ("iram", address) if address < 0x80 else ("sfr", address)

    def cells_of(self, location):
        """The cells of a location, most significant first, and the width of each in bits."""
        o = self.operands
        if location.name is None:
            return [(self.operands.memory, self.value(location.address))]
        name = location.name
        if name in SFR:
            return [("sfr", SFR[name])]
        if name == "DPTR":
            return [("sfr", SFR["DPH"]), ("sfr", SFR["DPL"])]
        if name == "PC":
            return [("pc",)]
        if name == "C":
            return [("carry",)]
        if name == "Rn":
            return [self.register_cell(o.register)]
        if name == "Ri":
            return [self.register_cell(o.pointer)]
        ordinal = {"direCt": 0, "目的direCt": 0, "源direCt": 1}[name]
        if name == "direCt" and len(o.direct) != 1:
            raise NotationError("direCt is one of two; 源 or 目的 says which")
        return [self.direct_cell(o.direct[ordinal])]

    def load(self, cell):
        m = self.machine
        kind = cell[0]
        if kind == "pc":
            return m.pc
        if kind == "carry":
            return m.sfr[SFR["PSW"]] >> 7
        if kind == "iram":
            return m.iram[cell[1]]
        if kind == "sfr":
            return m.sfr[cell[1]]
        if kind == "xram":
            return m.xram[cell[1]]
        if cell[1] not in m.code:
            raise NotationError(f"program memory at 0x{cell[1]:04x} holds nothing")
        return m.code[cell[1]]

    def store(self, cell, value):
        m = self.machine
        kind = cell[0]
        self.written.add(cell)
        if kind == "pc":
            m.pc = value & 0xFFFF
        elif kind == "carry":
            psw = SFR["PSW"]
            m.sfr[psw] = m.sfr[psw] & 0x7F | (value & 1) << 7
        elif kind == "iram":
            m.iram[cell[1]] = value & 0xFF
        elif kind == "sfr":
            m.sfr[cell[1]] = value & 0xFF
        elif kind == "xram":
            m.xram[cell[1]] = value & 0xFF
        else:
            raise NotationError("program memory is not written")

    def width(self, cell):
        return {"pc": 16, "carry": 1}.get(cell[0], 8)

    def fetch(self, location):
        value = 0
        for cell in self.cells_of(location):
            value = value << self.width(cell) | self.load(cell)
        if location.nibble:
            mask = NIBBLES[location.nibble]
            value = (value & mask) >> (4 if mask == 0xF0 else 0)
        return value

    def put(self, location, value):
        cells = self.cells_of(location)
        if location.nibble:
            mask = NIBBLES[location.nibble]
            old = self.load(cells[0])
            value = old & ~mask | (value << (4 if mask == 0xF0 else 0)) & mask
        for cell in reversed(cells):
            self.store(cell, value)
            value >>= self.width(cell)

    def operand(self, term):
        if isinstance(term, int):
            return term
        if isinstance(term, Location):
            return self.fetch(term)
        immediate = self.operands.immediate
        return {"#dAtA": immediate, "#dAtA16": immediate,
                "#dAtAH": immediate >> 8, "#dAtAL": immediate & 0xFF}[term]

    def value(self, expression):
        result = self.operand(expression[0])
        for operator, term in zip(expression[1::2], expression[2::2]):
            right = self.operand(term)
            if operator == "+":
                result += right
            elif operator in "-－":
                result -= right
            elif operator == "×":
                result *= right
            elif right == 0:
                raise Undefined("a division by zero")
            else:
                result = (result // right, result % right)
        return result

    def run(self, statement):
        if statement.exchange:
            left, right = statement.source[0], statement.destinations[0]
            a, b = self.fetch(left), self.fetch(right)
            self.put(left, b)
            self.put(right, a)
            return
        value = self.value(statement.source)
        destinations = statement.destinations
        if len(destinations) == 1:
            self.put(destinations[0], value if isinstance(value, int) else value[0])
            return
        # Several destinations take the parts of the result in order: the quotient and the
        # remainder of a division, or the bytes of a number, the most significant first.
        if isinstance(value, int):
            value = [value >> 8 * n & 0xFF for n in reversed(range(len(destinations)))]
        for destination, part in zip(destinations, value, strict=True):
            self.put(destination, part)


def execute(statements, machine, operands):
    """Carries the statements out on the machine in order; returns the cells written."""
    executor = Executor(machine, operands)
    for statement in statements:
        executor.run(statement)
    return executor.written
