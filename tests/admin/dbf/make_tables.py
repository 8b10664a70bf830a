#!/usr/bin/python3
"""Writes the DBF tables that the structure update is tested on, with Debian's python3-dbf,
so that the reader is checked against files that another program wrote."""
import datetime
import os

import dbf

here = os.path.dirname(os.path.abspath(__file__))


def table(name, spec, rows, deleted=(), dbf_type='vfp'):
    for old in os.listdir(here):
        if old.lower().startswith(name.lower() + '.') and not old.endswith('.py'):
            os.remove(os.path.join(here, old))
    t = dbf.Table(os.path.join(here, name), spec, codepage='cp950', dbf_type=dbf_type)
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    for index in deleted:
        dbf.delete(t[index])
    t.close()


# Upper-case names, a field that the new structure lacks, a number with decimals.
table('SUP', 'SUPNO C(10); SUPNAME C(60); PAYDAY N(3,0); OLDFIELD C(5)',
      [('S1', '台北機械股份有限公司', 30, 'x'), ('S2', '乙商貿易', 0, 'y')])
# Two receivings under one number, and one marked deleted.
table('inp', 'TRADENO C(10); SUPNO C(10); TRADEDATE D',
      [('R001', 'S1', datetime.date(2024, 3, 5)), ('R001', 'S2', datetime.date(2024, 3, 6)),
       ('R002', 'S1', datetime.date(2024, 3, 7)), ('R003', 'S9', None)], deleted=[3])
# A memo in the .fpt file beside it.
table('HelpQv', 'HELPNO C(10); TOPIC C(40); DETAILS M; CONTEXT N(6,1)',
      [('H1', '採購作業', '輸入採購單後按存檔。\r\n第二行', 1.5), ('H2', '空白說明', '', 2)])
# A password from an older program, in the clear.
table('usermark', 'LOGNO C(20); LOGID C(20); LOGNAME C(20)', [('amy', 'secret', '林小姐')])
# Binary numbers, a double among them declared with no decimals.
table('numbers', 'AMOUNT B; PRICE Y; COUNT I; NAME C(5)',
      [(2.125, 3.5, 7, 'ab'), (-0.5, -1234.5678, -2, '')])
# Memos in a .dbt file, as dBASE III keeps them.
table('helpdb3', 'HELPNO C(10); TOPIC C(40); DETAILS M',
      [('H1', '採購作業', '輸入採購單後按存檔。\r\n第二行'), ('H2', '空白說明', '')], dbf_type='db3')


def kind(folder, dbf_type, spec, rows):
    """Goods as one kind of program writes them, in a folder of their own that the update loads."""
    path = os.path.join(here, folder)
    os.makedirs(path, exist_ok=True)
    for old in os.listdir(path):
        os.remove(os.path.join(path, old))
    t = dbf.Table(os.path.join(path, 'goods'), spec, codepage='cp950', dbf_type=dbf_type)
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    t.close()
    return path


goods_spec = 'GOODNO C(20); GOODNAME C(40); COST N(14,4); LASTIN D; DESC1 M; ACTIVE L'
goods = [('G1', '螺絲', 12.5, datetime.date(2024, 3, 5), '英文說明\r\n第二行', True),
         ('G2', '墊片', -0.25, None, '', False)]
kind('dbase3', 'db3', goods_spec, goods)
kind('foxpro2', 'fp', goods_spec, goods)
# Visual FoxPro's date and time, of which the update keeps the day.
kind('visualfoxpro', 'vfp', goods_spec + '; LASTOUT T',
     [row + (datetime.datetime(2024, 2, 29, 13, 45),) for row in goods[:1]] + [goods[1] + (None,)])

def memo_pointers(table):
    """Where each record's memo pointer stands in the table's bytes, with the block it names."""
    start, length = int.from_bytes(table[8:10], 'little'), int.from_bytes(table[10:12], 'little')
    offset, at = 1, 32
    while table[at] != 0x0d:
        if table[at + 11] == ord('M'):
            break
        offset += table[at + 16]
        at += 32
    count = int.from_bytes(table[4:8], 'little')
    for record in range(count):
        where = start + record * length + offset
        yield where, int(table[where:where + 10].strip() or b'0')


def dbase4(folder, block_size, type_byte):
    """The dBASE III table as dBASE IV writes it: its type byte, its memos behind a block header and
    a length in blocks of `block_size`, and its texts filled with NUL bytes, as some writers fill
    them."""
    path = kind(folder, 'db3', goods_spec, goods if folder == 'dbase4' else memo_goods)
    with open(os.path.join(path, 'goods.dbf'), 'r+b') as file:
        table = bytearray(file.read())
        memo_name = os.path.join(path, [n for n in os.listdir(path) if n.lower().endswith('.dbt')][0])
        with open(memo_name, 'rb') as old:
            memos = old.read()
        table[0] = type_byte
        start, length = int.from_bytes(table[8:10], 'little'), int.from_bytes(table[10:12], 'little')
        for record in range(int.from_bytes(table[4:8], 'little')):
            at = start + record * length + 1
            table[at:at + 20] = table[at:at + 20].rstrip(b' ').ljust(20, b'\0')
        blocks = bytearray(memos[:512].ljust(block_size, b'\0'))
        blocks[20:22] = block_size.to_bytes(2, 'little')
        for where, block in memo_pointers(table):
            if block == 0:
                continue
            text = memos[block * 512:].split(b'\x1a')[0]
            body = b'\xff\xff\x08\x00' + (len(text) + 8).to_bytes(4, 'little') + text
            table[where:where + 10] = str(len(blocks) // block_size).rjust(10).encode()
            blocks += body.ljust((len(body) + block_size - 1) // block_size * block_size, b'\0')
        blocks[0:4] = (len(blocks) // block_size).to_bytes(4, 'little')
        file.seek(0)
        file.write(table)
    with open(memo_name, 'wb') as new:
        new.write(blocks)


dbase4('dbase4', 512, 0x8b)

# Memo files of every form, with a memo of many blocks between two short ones.
memo_goods = [('G1', '螺絲', 1, None, '英文說明', True), ('G2', '墊片', 2, None, '長說明' * 200 + '完', False),
              ('G3', '螺帽', 3, None, '末筆', True), ('G4', '彈簧', 4, None, '', False)]
kind('memos/dbt83', 'db3', goods_spec, memo_goods)
dbase4('memos/dbt8b', 512, 0x8b)
dbase4('memos/dbtcb', 1024, 0xcb)
kind('memos/fptf5', 'fp', goods_spec, memo_goods)
kind('memos/fpt30', 'vfp', goods_spec, memo_goods)

# Goods whose older table had other types and widths: texts that are numbers and dates, a name
# longer than the new field, and in each other folder one value that the new fields cannot take.
retyped_spec = 'GOODNO C(21); GOODNAME C(44); COST C(10); LASTIN C(10)'
retyped = [('G1', '不鏽鋼六角螺絲附華司墊圈與彈簧墊圈之組件二套', ' 12.5', '20240305'),
           ('G2', '墊片', '-0.25', '2024-03-06'), ('G3', '', '', '00000000')]
kind('retyped/sound', 'db3', retyped_spec, retyped)
kind('retyped/number', 'db3', retyped_spec, retyped[:1] + [('G2', '墊片', 'abc', '')])
kind('retyped/date', 'db3', retyped_spec, retyped[:1] + [('G2', '墊片', '1', 'hello')])
kind('retyped/key', 'db3', retyped_spec, retyped[:1] + [('ABCDEFGHIJ-KLMNOPQRST', '墊片', '1', '')])
logical = kind('retyped/logical', 'db3', 'GOODNO C(20)', [('G1',)])
letters = dbf.Table(os.path.join(logical, 'lc'), 'LCNO C(15); BATCH C(5)', codepage='cp950', dbf_type='db3')
letters.open(dbf.READ_WRITE)
for row in [('L1', 'Y'), ('L2', 'maybe')]:
    letters.append(row)
letters.close()
