#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""600 texts that are known to break programs: naughty_strings.py FILE

Each line has the bytes of one in hexadecimal digits. None contains a NUL, which would end it for the
plug-in, and none is repeated. Those at the end are pseudo-random bytes, the same ones every time.
"""

import pathlib
import random
import sys

COUNT = 600

# Widths of fields in device_access.h, and round numbers: minus one byte, exactly, and plus one byte.
WIDTHS = (1, 2, 4, 7, 8, 15, 16, 17, 18, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 511, 512, 513, 1023,
          1024, 2047, 2048, 4095, 4096, 4097, 16384, 65535, 65536, 100000)

BLANK = ["", " ", "  ", "\t", "\n", "\r", "\r\n", "\v", "\f", " a", "a ", " a ", "\na", "a\n", "a\r\nb", "\u00a0",
         "\u2003", "\u3000", "\u200b", "\ufeff", "\ufeffa", "\u2028", "\u2029", "\u0085", "\u180e", "\u2060"]

CONTROLS = [chr(code) for code in range(1, 32)] + ["\x7f", "".join(map(chr, range(1, 32))), "a\bb", "\x1b[2J", "\x1b]0;a\a",
                                                   "\x1b[31mred\x1b[0m", "\x1b[6n", "\x1bP+q\x1b\\", "\u009b2J", "\u0090"]

# Direction controls, invisible characters and look-alikes.
UNICODE = ["\u202eabc", "\u202dabc", "\u2066abc\u2069", "\u2067abc", "\u200eabc\u200f", "a\u200db", "a\u200cb", "\u061c",
           "\u05d0\u05d1\u05d2 abc", "\u0645\u0631\u062d\u0628\u0627", "\u4e2d\u6587", "\u65e5\u672c\u8a9e", "\ud55c\uad6d",
           "\u0130", "\u0131", "\u00df", "\u1e9e", "\ufb01", "\u01c6", "\u03c2", "\u212a", "e\u0301", "\u00e9", "a" + "\u0300" * 200,
           "\u0e2d\u0e33", "\U0001f600", "\U0001f1e9\U0001f1ea", "\U0001f468\u200d\U0001f469\u200d\U0001f467", "\ufe0f", "\U000e0041",
           "\ufffd", "\ufffe", "\uffff", "\U0001fffe", "\U0010ffff", "\ue000", "\U000f0000", "\uff11\uff12\uff13", "\u0661\u0662",
           "\u00b2\u2153", "\u2160", "\uff0f\uff0e\uff0e", "\u2215", "\u37e0", "\u00ad", "\u034f", "\u115f", "\u3164", "\ufff9a\ufffab\ufffb"]

# Invalid UTF-8: stray continuation bytes, truncated and overlong sequences, single surrogates.
BYTES = [b"\x80", b"\xbf", b"\x80\xbf" * 20, b"\xc2", b"\xc2a", b"a\xc2", b"\xe2\x82", b"\xe2\x82a", b"\xf0\x9f\x98", b"\xf0\x9f",
         b"\xf0", b"\xc0\x80", b"\xc0\xaf", b"\xc1\xbf", b"\xe0\x80\x80", b"\xe0\x80\xaf", b"\xe0\x9f\xbf", b"\xf0\x80\x80\xaf",
         b"\xf0\x8f\xbf\xbf", b"\xed\xa0\x80", b"\xed\xad\xbf", b"\xed\xb0\x80", b"\xed\xbf\xbf", b"\xed\xa0\xbd\xed\xb8\x80",
         b"\xed\xb8\x80\xed\xa0\xbd", b"\xf4\x90\x80\x80", b"\xf5\x80\x80\x80", b"\xf8\x88\x80\x80\x80", b"\xfc\x84\x80\x80\x80\x80",
         b"\xfe", b"\xff", b"\xfe\xff", b"\xff\xfe", b"\xff" * 64, b"\xff" * 4096, b"a\xffb", b"\xc3\x28", b"\xa0\xa1", b"\xe2\x28\xa1",
         b"\xe2\x82\x28", b"\xf0\x28\x8c\xbc", b"\xf0\x90\x28\xbc", b"\xf8\xa1\xa1\xa1\xa1", b"caf\xe9", b"\xc4\xe3\xba\xc3",
         b"\xb0\xa1" * 33, b"\x81\x30\x81\x30", b"\x8f\xa2\xb7", b"+AGE-", b"\xef\xbb\xbf", b"\xef\xbb", bytes(range(1, 256))]

FORMATS = ["%", "%%", "%s", "%n", "%s%s%s%s%s%s%s%s", "%n%n%n%n%n%n", "%x%x%x%x", "%p", "%d", "%99999999s", "%.99999999f", "%1$s",
           "%1$n", "%*d", "%*.*s", "%hhn", "%lln", "%ls", "%@", "%!s", "%s" * 200, "a%", "{}", "{0}", "{0.__class__}", "{{7*7}}",
           "${7*7}", "#{7*7}", "<%= 7*7 %>", "$(a)", "$a", "@a", "%USERNAME%", "%00", "%0a", "%2e%2e%2f", "%u0041", "%c0%ae"]

# No existing file is named: none of this may ever run, and if it did it would do nothing.
SHELL = [";", "|", "||", "&", "&&", "`", "``", "$()", "$((1))", "`id`", "$(id)", ";id", "|id", "||id", "&id", "&&id", "\nid\n",
         "';id;'", '";id;"', "a;id", "a|id", "a`id`", "a$(id)", "$IFS", "${IFS}id", "{id,}", "<(id)", ">/no/such/file", "</no/such/file",
         "2>&1", "!!", "!id", "~", "~root", "*", "?", "[a-z]", "\\", "\\\\", "\\n", "'", '"', "''", '""', "'\"'", "--", "-", "-rf",
         "--help", "-oProxyCommand=id", "() { :;}; id", "#", "a#b", "a\\", "$'\\x41'", "eval id", "exec id", "@SUM(1)", "=1+1", "+1+1",
         "sync;reboot", "sync;reboot;id"]

SQL = ["'--", "' OR '1'='1", "1' OR 1=1--", "1; DROP TABLE users", "'; DROP TABLE users;--", "admin'--", "\" OR \"\"=\"", "1 UNION SELECT 1",
       "' AND SLEEP(0)--", "\\' OR 1=1--", "1/**/OR/**/1=1", "NULL", "null", "nil", "none", "undefined", "true", "false", "[object Object]"]

MARKUP = ["<script>alert(1)</script>", "<img src=x onerror=alert(1)>", "\"><b>", "javascript:alert(1)", "<!--", "-->", "<![CDATA[", "]]>", "&amp;",
          "&#x41;", "&lt;a&gt;", "<?xml version=\"1.0\"?>", "<!ENTITY a \"b\">", "&a;&a;&a;", "<a/>", "</a>", "{\"a\":1}", "[1,2]", "{", "}",
          "[", "]", "\"", "\\\"", "\\u0000", "\\u0041", "\\ud800", "{\"Status\":\"0\"}", "\",\"Status\":\"0", "\"}{\"a\":\"", "a,b", ",", ":",
          "a=b", "a&b=c", "a\tb", "()", "(cn=*)", "*)(uid=*", "a: b\r\nc: d", "\r\nSet-Cookie: a=b", "[" * 5000, "{\"a\":" * 2000, "\"" * 3000,
          "\\" * 3001]

NUMBERS = ["0", "-0", "+0", "00", "1", "-1", "+1", "01", "1.0", ".5", "5.", "-.5", "1e3", "1e400", "-1e400", "1e-400", "0x10", "0x", "0b1", "010",
           "1_000", "1,000", "1 000", " 1", "1 ", "1a", "a1", "--1", "+-1", "1-", "127", "128", "-129", "255", "256", "32767", "32768", "-32769",
           "65535", "65536", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296", "9007199254740993",
           "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "18446744073709551615",
           "18446744073709551616", "99999999999999999999", "9" * 400, "-" + "9" * 400, "0." + "0" * 400 + "1", "NaN", "nan", "Infinity", "-inf",
           "INF", "1/0", "1#INF", "\u0664\u0662", "\uff11"]

PLACES = ["/", "//", "/.", "/..", ".", "..", "../", "../../../../../../no/such/file", "..\\..\\no", "/no/such/file", "/dev/null", "/proc/self/mem",
          "\\\\host\\share", "C:\\no", "CON", "NUL:", "a/../b", "a//b", "./a", "a/", "/" * 4096, "../" * 1500, "a" * 255 + "/a", "file:///no/such/file",
          "file:/no/such/file", "FILE:///no/such/file", "file://127.0.0.1/no", "http://", "http:", "http:/", "http:///", "://", "http://a b/",
          "http://[::1", "http://[::1]:0/", "http://127.0.0.1:0/", "http://127.0.0.1:99999/", "http://user:secret@127.0.0.1:0/",
          "http:/user:secret@127.0.0.1:0/", "http:///user:secret@127.0.0.1:0/", "http://127.0.0.1:0/?password=secret", "http://2130706433:0/",
          "http://0x7f.1:0/", "http://127.0.0.1:0/%00", "http://127.0.0.1:0/\r\nA: b", "http://127.0.0.1:0/#a", "data:,a", "ftp://127.0.0.1:0/",
          "gopher://127.0.0.1:0/_a", "mailto:a", "//127.0.0.1:0/", "http://127.0.0.1:0/" + "a" * 3000]

# Forms that the plug-in itself parses.
ADDRESSES = ["00:00:00:00:00:00", "FF:FF:FF:FF:FF:FF", "ff:ff:ff:ff:ff:ff", "3C:6A:D2:10:4F:2", "3C:6A:D2:10:4F:200", "3C:6A:D2:10:4F:2G",
             "3C6AD2104F20", "3C-6A-D2-10-4F-20", "3c6a.d210.4f20", ":::::", "3C:6A:D2:10:4F:20,3C:6A:D2:10:4F:21", "0.0.0.0", "255.255.255.255",
             "256.1.1.1", "1.1.1", "1.1.1.1.1", "0x7f.1", "127.1", "2130706433", "010.010.010.010", "::", "::1", "::ffff:1.2.3.4", "1::2::3",
             "fe80::1%lo", "12:60", "24:00", "-1:00", "00:00-00:00", "99:99", "1970-01-01", "2038-01-19T03:14:08Z", "9999-99-99", "31/02/2026",
             "12345678", "0", "1,2,3,4,5,6,7,8,9", "1,,2", ",1", "1,", "LAN1,LAN1", "8.8.8.8,", "InternetGatewayDevice.", "a.b." * 500]


def texts():
    families = (BLANK, CONTROLS, UNICODE, BYTES, FORMATS, SHELL, SQL, MARKUP, NUMBERS, PLACES, ADDRESSES)
    widths = ["".join(chr(0x21 + at % 90) for at in range(width)) for width in WIDTHS]
    # A multi-byte character across the end of a field.
    widths += ["x" * (width - 2) + "\u4e2d" for width in WIDTHS if 2 < width < 600]
    for text in [*widths, *(text for family in families for text in family)]:
        yield text if isinstance(text, bytes) else text.encode()
    generator = random.Random(1)
    while True:
        yield bytes(generator.randrange(1, 256) for _ in range(generator.randrange(1, 300)))


def naughty_strings():
    unique = {}
    for text in texts():
        assert b"\0" not in text
        unique[text] = None
        if len(unique) == COUNT:
            return list(unique)


def main():
    lines = "".join(text.hex() + "\n" for text in naughty_strings())
    pathlib.Path(sys.argv[1]).write_text(lines, encoding="ascii")


if __name__ == "__main__":
    main()
