#!/usr/bin/env python3
"""Draws icons/*.ico and writes icons.rc, which gives a picture to every SharedIcon and HostIcon. Run it after a change."""

import pathlib
import re
import sys

sys.dont_write_bytecode = True
from canvas import arc, circle, icon_file, line, polygon, rect

INK, STEEL, PALE, WHITE = 0x3D4A5C, 0x8494A8, 0xE3E9F1, 0xFFFFFF
BLUE, SKY, NAVY = 0x2B7CD3, 0xBFDDF8, 0x1B5394
GREEN, MOSS, RED = 0x3BA55C, 0x23713C, 0xD93B30
GOLD, SAND, BROWN = 0xF5B82E, 0xFCE2A0, 0xB07D12


def dots(colour, y, *columns):
    return [(rect(x, y, x + 1, y + 1), colour) for x in columns]


def monitor(screen):
    return [(rect(7, 11, 9, 14), STEEL), (rect(4, 14, 12, 15), INK), (rect(1, 2, 15, 12, 1), screen, INK)]


def globe(cx, cy, r):
    return [(circle(cx, cy, r), SKY, NAVY), (arc(0.9, cx, cy, r - 0.5, 0, 360, 0.42), NAVY),
            (line(0.9, (cx - r + 0.5, cy), (cx + r - 0.5, cy)), NAVY)]


def page(*content):
    return [(rect(3, 1, 13, 15, 1), WHITE, STEEL), *content]


def tray(*arrow):
    return [(line(1.4, (2, 10), (2, 14), (14, 14), (14, 10)), INK), *arrow]


def badge(colour, *mark):
    return [(circle(11.5, 11.5, 4.9), WHITE), (circle(11.5, 11.5, 4.2), colour), *mark]


def devices(body):
    """The pictures that have a simulated twin, in another colour."""
    return {
        "chassis": [(rect(0, 3, 16, 13, 1), PALE, INK), (rect(2, 5, 6, 11), INK),
                    *[(rect(x, 5, x + 2, 11), body) for x in (7, 10)], (rect(13, 5, 14, 11), body),
                    (rect(2, 13, 4, 14), INK), (rect(12, 13, 14, 14), INK)],
        "module": [(rect(4, 0, 12, 16, 1), PALE, INK), (rect(5, 1, 11, 5), body), (rect(7, 7, 9, 13), INK)],
        "card": [(rect(5, 11, 13, 14), GOLD), (rect(2, 3, 16, 12), body, INK), (rect(1, 1, 3, 15), STEEL),
                 (rect(5, 6, 8, 9), WHITE), (rect(10, 6, 13, 7), WHITE), (rect(10, 8, 13, 9), WHITE)],
        "usb": [(rect(5, 1, 11, 7), PALE, STEEL), *dots(INK, 3, 6.5, 8.5), (rect(7, 13, 9, 16), INK),
                (rect(4, 6, 12, 14, 1.5), body, INK)],
        "network": [(rect(7, 9, 9, 13), STEEL), (rect(1, 13, 15, 14), STEEL), (rect(6, 12, 10, 15), INK),
                    (rect(1, 2, 15, 10, 1), body, INK), *dots(WHITE, 6, 3, 5), (rect(9, 5, 13, 7), WHITE)],
        "accessory": [(rect(1, 5, 15, 13, 1), body, INK), *[(rect(x, 3, x + 2, 5), STEEL) for x in (3, 7, 11)],
                      *[(circle(x, 9, 1.2), WHITE) for x in (4.5, 8, 11.5)]],
    }


PICTURES = {
    **devices(BLUE),
    **{"simulated_" + name: layers for name, layers in devices(GOLD).items()},
    "device": [*[(rect(x, 1, x + 1, 15), STEEL) for x in (5, 7.5, 10)],
               *[(rect(1, y, 15, y + 1), STEEL) for y in (5, 7.5, 10)],
               (rect(3, 3, 13, 13, 1), BLUE, INK), (rect(6, 6, 10, 10), SKY)],
    "port": [(polygon((0, 4), (16, 4), (14, 13), (2, 13)), PALE, INK), *dots(INK, 6.5, 3.5, 5.5, 7.5, 9.5, 11.5),
             *dots(INK, 9.5, 4.5, 6.5, 8.5, 10.5)],
    "instrument": [(rect(0, 3, 16, 14, 1), PALE, INK), (rect(2, 5, 11, 12), NAVY), (circle(13, 6.5, 1.2), INK),
                   (circle(13, 10.5, 1.2), INK), (line(1, (2.7, 9), (4.5, 6.5), (8, 10.5), (10.3, 7.5)), 0x8CF0A8)],
    "sensor": [(rect(6, 0, 10, 11, 2), WHITE, INK), (circle(8, 12, 3.6), RED, INK), (rect(7, 5, 9, 11), RED)],
    "clock": [(circle(8, 8, 7), WHITE, NAVY), (line(1.3, (8, 4), (8, 8.3), (11, 10)), INK)],
    "system": monitor(SKY),
    "remote_system": monitor(PALE) + globe(11.5, 11.5, 4.5),
    "globe": globe(8, 8, 7),
    "devices": [(rect(1, 2, 15, 8, 1), BLUE, INK), (rect(1, 9, 15, 15, 1), PALE, INK), *dots(WHITE, 4.5, 3, 5),
                (rect(9, 4, 13, 6), SKY), *dots(GREEN, 11.5, 3, 5), (rect(9, 11, 13, 13), STEEL)],
    "network_folder": [(line(1, (3.5, 11), (3.5, 8.5), (12.5, 8.5), (12.5, 11)), STEEL), (rect(7.5, 5, 8.5, 9), STEEL),
                       (rect(5, 1, 11, 6, 1), BLUE, INK), (rect(0, 10, 7, 15, 1), SKY, INK),
                       (rect(9, 10, 16, 15, 1), SKY, INK)],
    "data": [(rect(2, y, 14, y + 5, 2), SKY, NAVY) for y in (10, 5.5, 1)],
    "history": [(rect(1, 2, 2, 15), INK), (rect(1, 14, 15, 15), INK), (rect(4, 9, 7, 13), SKY, BLUE),
                (rect(8, 6, 11, 13), SKY, BLUE), (rect(12, 3, 15, 13), SKY, BLUE)],
    "scale": [(rect(0, 5, 16, 12, 1), SAND, BROWN), *[(rect(x, 6, x + 1, 9 - x % 2), BROWN) for x in (3, 6, 9, 12)]],
    "tasks": [(rect(2, 2, 14, 16, 1), WHITE, BROWN), (rect(5, 1, 11, 4, 1), STEEL),
              (line(1.6, (5, 9.5), (7.2, 11.7), (11, 7)), GREEN)],
    "package": [(rect(2, 5, 14, 15), SAND, BROWN), (rect(1, 2, 15, 6), GOLD, BROWN), (rect(6, 8, 10, 9), BROWN)],
    "object": page(*[(rect(5, y, 11, y + 1), BLUE) for y in (5, 8, 11)]),
    "report": page((rect(5, 3, 11, 4), INK), (rect(5, 10, 7, 13), BLUE), (rect(7, 6, 9, 13), GREEN),
                   (rect(9, 8, 11, 13), GOLD)),
    "help": [(circle(8, 8, 7), BLUE), (arc(1.6, 8, 6.2, 2.2, 180, 450), WHITE), (line(1.6, (8, 8.4), (8, 9.3)), WHITE),
             (circle(8, 12, 1.05), WHITE)],
    "add": [(rect(6.5, 2, 9.5, 14, 0.5), GREEN), (rect(2, 6.5, 14, 9.5, 0.5), GREEN)],
    "import": tray((rect(7, 1, 9, 8), BLUE), (polygon((3.5, 6.5), (12.5, 6.5), (8, 11.5)), BLUE)),
    "export": tray((rect(7, 5, 9, 11), BLUE), (polygon((3.5, 6), (12.5, 6), (8, 1)), BLUE)),
    "refresh": [(arc(1.8, 8, 8.3, 5.3, 25, 315), GREEN), (polygon((14.5, 1.2), (14.5, 7), (8.7, 7)), GREEN)],
    "revert": [(arc(1.8, 9, 9.5, 4, -90, 90), BLUE), (line(1.8, (9, 5.5), (5, 5.5)), BLUE),
               (line(1.8, (9, 13.5), (5, 13.5)), BLUE), (polygon((1, 5.5), (6, 1.5), (6, 9.5)), BLUE)],
    "delete": [(line(2.2, (3.5, 3.5), (12.5, 12.5)), RED), (line(2.2, (12.5, 3.5), (3.5, 12.5)), RED)],
    "save": [(rect(1, 1, 15, 15, 1.5), BLUE, NAVY), (rect(4, 2, 12, 6), SKY), (rect(9, 3, 11, 5), NAVY),
             (rect(4, 9, 12, 14), WHITE)],
    "self_test": [(circle(8, 8, 7), GREEN, MOSS), (line(1.8, (4.7, 8.3), (7, 10.6), (11.3, 5.6)), WHITE)],
    "calibrate": [(arc(1.3, 8, 8, 5, 0, 360), BLUE), (circle(8, 8, 1.7), RED), (rect(7.4, 0, 8.6, 5), NAVY),
                  (rect(7.4, 11, 8.6, 16), NAVY), (rect(0, 7.4, 5, 8.6), NAVY), (rect(11, 7.4, 16, 8.6), NAVY)],
    "reset": [(arc(1.8, 8, 8.7, 5.4, -50, 230), 0xE07020), (line(2, (8, 2), (8, 8)), 0xE07020)],
    "table": [(rect(1, 2, 15, 14), WHITE, NAVY), (rect(1, 2, 15, 5), BLUE), (rect(6, 5, 7, 13), STEEL),
              (rect(2, 7, 14, 8), STEEL), (rect(2, 10, 14, 11), STEEL)],
    "launch": [(rect(1, 2, 15, 14, 1), WHITE, INK), (rect(1, 2, 15, 5), INK),
               (polygon((6, 6.3), (11.3, 9.2), (6, 12.1)), GREEN)],
    "application": [(rect(0, 0, 16, 16, 3), NAVY),
                    (line(1.7, (2.5, 8), (4.5, 8), (6.5, 3.5), (9.5, 12.5), (11.5, 8), (13.5, 8)), WHITE)],
    "information": [(circle(8, 8, 7), BLUE, NAVY), (rect(7, 4, 9, 6), WHITE), (rect(7, 7, 9, 12), WHITE)],
    "warning": [(polygon((8, 0.5), (16, 15), (0, 15)), GOLD, BROWN), (rect(7, 6, 9, 10), INK), (rect(7, 11, 9, 13), INK)],
    "error": [(circle(8, 8, 7), RED), (line(1.8, (5.3, 5.3), (10.7, 10.7)), WHITE), (line(1.8, (10.7, 5.3), (5.3, 10.7)), WHITE)],
    "error_overlay": badge(RED, (line(1.3, (9.8, 9.8), (13.2, 13.2)), WHITE), (line(1.3, (13.2, 9.8), (9.8, 13.2)), WHITE)),
    "warning_overlay": [(polygon((11, 5.5), (16.5, 16), (5.5, 16)), GOLD, BROWN), (rect(10.4, 9.5, 11.6, 12.6), INK),
                        (rect(10.4, 13.4, 11.6, 14.6), INK)],
    "add_overlay": badge(GREEN, (rect(9, 11, 14, 12), WHITE), (rect(11, 9, 12, 14), WHITE)),
    "loading_overlay": badge(GOLD, (line(1.1, (11.5, 9), (11.5, 11.5), (13.3, 12.5)), INK)),
}

# An "Open" icon is its category's, and a "Simulated" one the twin of its device's.
USES = {
    "chassis": "BackplaneChassis CompactChassis RuggedChassis ConditionerChassis",
    "module": "BackplaneModule CompactModule Conditioner BackplaneController RuggedController",
    "card": "PlugInCard InstrumentBusInterface BusController",
    "usb": "UsbDevice BrixonUsbDevice",
    "network": "NetworkDevice BrixonNetworkDevice",
    "port": "SerialPort ParallelPort Pinouts",
    "instrument": "Instrument Ivi",
    "clock": "TimeSource",
    "globe": "Browse RemoteSystems",
    "network_folder": "NetworkDevices",
    "history": "Historical",
    "scale": "Scales",
    "tasks": "Quillet",
    "package": "Software SoftwarePackage ChangeRemoveSoftware",
    "object": "StoreObject",
    "add": "CreateNew",
    "calibrate": "SelfCalibrate",
    "self_test": "SelfTest Success",
}


def picture_of(icon):
    if icon.startswith("Simulated"):
        return "simulated_" + picture_of(icon.removeprefix("Simulated"))
    icon = icon.removesuffix("Open")
    shared = [picture for picture, icons in USES.items() if icon in icons.split()]
    return shared[0] if shared else re.sub(r"(?<!^)(?=[A-Z])", "_", icon).lower()


def main():
    here = pathlib.Path(__file__).resolve().parent
    headers = (here.parents[1] / "src/sdk/shared_resources.h").read_text().partition("namespace SharedIcon")[2]
    headers += (here / "host_icons.h").read_text()
    icons = {int(number): picture_of(name) for name, number in re.findall(r"int (\w+) = -(\d+);", headers)}

    for picture in set(icons.values()):
        (here / "icons" / f"{picture}.ico").write_bytes(icon_file(PICTURES[picture]))
    (here / "icons.rc").write_text("// Written by draw_icons.py.\n\n" + "".join(
        f'{number} ICON "icons/{picture}.ico"\n' for number, picture in sorted(icons.items())))


if __name__ == "__main__":
    main()
