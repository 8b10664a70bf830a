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

# dBASE IV: the dBASE III table with its type byte, its memos behind a length, and its texts filled
# with NUL bytes, as some writers fill them.
db4 = kind('dbase4', 'db3', goods_spec, goods)
with open(os.path.join(db4, 'goods.dbf'), 'r+b') as table:
    header = bytearray(table.read())
    header[0] = 0x8b
    start, length = int.from_bytes(header[8:10], 'little'), int.from_bytes(header[10:12], 'little')
    for record in range(len(goods)):
        at = start + record * length + 1
        field = header[at:at + 20]
        header[at:at + 20] = field.rstrip(b' ').ljust(20, b'\0')
    table.seek(0)
    table.write(header)
memo_name = os.path.join(db4, [n for n in os.listdir(db4) if n.lower().endswith('.dbt')][0])
with open(memo_name, 'rb') as old:
    memos = old.read()
blocks = bytearray(memos[:512])
blocks[20:22] = (512).to_bytes(2, 'little')
# Each memo here fits one block, so that the pointers stay as they are.
for block in range(1, (len(memos) + 511) // 512):
    text = memos[block * 512:].split(b'\x1a')[0]
    body = b'\xff\xff\x08\x00' + (len(text) + 8).to_bytes(4, 'little') + text
    blocks += body.ljust(512, b'\0')
with open(memo_name, 'wb') as new:
    new.write(blocks)
