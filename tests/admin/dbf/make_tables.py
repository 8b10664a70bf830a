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
