#!/usr/bin/env python3
"""Writes mast.ndf: a small Nomad NDF logger file (site, four channels,
seven logged quantities in two intervals, 10-minute and hourly values, one
lost record, one damaged record and one repeated record)."""
import struct

def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc

def record(kind, version, length, fields, damaged=False):
    body = bytearray(length)
    body[0] = kind
    body[1] = version
    for offset, fmt, value in fields:
        if isinstance(value, str):
            value = value.encode()
        struct.pack_into(fmt, body, offset, value)
    crc = crc16(bytes(body[4:]))
    struct.pack_into('<H', body, 2, crc ^ (0x5555 if damaged else 0))
    return bytes(body)

def site():
    latitude = (42 << 20) | (19 << 14) | 8692
    longitude = -((71 << 20) | (3 << 14) | 50)
    return record(0xD1, 2, 64, [(8, '<I', 1234), (12, '<i', latitude), (16, '<i', longitude), (20, '<f', 150.0),
                                (24, '<i', -300), (28, '3s', 'm  '), (31, '14s', 'Test Hill'), (49, 'B', 1)])

def height_channel(kind, number, scale, offset, height, boom, name, sensor, serial, unit):
    return record(kind, 1, 88, [(8, 'B', number), (12, '<f', scale), (16, '<f', offset), (20, '<f', height),
                                (24, '<f', boom), (40, '13s', name), (53, '12s', sensor), (65, '10s', serial),
                                (75, '3s', unit)])

def plain_channel(number, name, sensor, unit):
    return record(0xD6, 1, 52, [(8, 'B', number), (12, '<f', 1.0), (16, '<f', 0.0), (20, '13s', name),
                                (33, '12s', sensor), (45, '3s', unit)])

def quantity(channel, statistic, interval, key):
    return record(0xD7, 1, 24, [(8, 'B', channel), (10, 'B', statistic), (12, '<I', interval), (16, '<I', key)])

def value(seconds, key, number, damaged=False):
    return record(0xD8, 1, 16, [(4, '<i', seconds), (8, '<I', key), (12, '<f', number)], damaged)

START = 1577836800 - 820454400  # 2020-01-01 00:00 in the logger's seconds
out = [site(),
       height_channel(0xD2, 1, 0.765, 0.35, 80.0, 270.0, 'Anem80', 'Speed', 'SN123', 'm/s'),
       height_channel(0xD2, 2, 0.765, 0.35, 60.0, 270.0, 'Anem60', 'Speed', 'SN124', 'm/s'),
       height_channel(0xD3, 3, 1.0, 0.0, 78.0, 90.0, 'Vane80', 'Direction', 'SN125', 'deg'),
       plain_channel(5, 'Battery', 'Voltage', 'V'),
       quantity(1, 1, 600, 101), quantity(1, 3, 600, 102), quantity(1, 5, 600, 103), quantity(1, 16, 600, 104),
       quantity(3, 2, 600, 301), quantity(2, 1, 600, 201), quantity(5, 1, 3600, 501)]
for step in range(6):
    t = START + step * 600
    out.append(value(t, 101, 5.0 + 0.1 * step))
    out.append(value(t, 102, 0.5 + 0.01 * step))
    out.append(value(t, 103, 7.0 + 0.1 * step))
    out.append(value(t, 104, 7.5 + 0.1 * step))
    out.append(value(t, 301, 180.0 + step))
    if step != 2:  # a lost record
        out.append(value(t, 201, 4.0 + 0.1 * step))
    if step % 6 == 0:
        out.append(value(t, 501, 12.5))
out.append(value(START + 5 * 600, 101, 99.0, damaged=True))
out.append(value(START, 101, 4.9))  # a later record of the same time replaces the value
out.append(value(START + 3600, 501, 12.4))
open('mast.ndf', 'wb').write(b''.join(out))
