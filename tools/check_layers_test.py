#!/usr/bin/env python3
"""The layer check finds an upward include in every form the compiler accepts, in a scratch
tree, and passes the real tree."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layers.py")

# A small tree whose includes all run down the layers.
CLEAN_TREE = {
    "platform/Drives.h": "#pragma once\n#include <string>\n",
    "charts/ChartMapping.h": '#pragma once\n#include "platform/Drives.h"\n',
    "charts/Chart.cpp": '#include "ChartMapping.h"\n#include "charts/ChartMapping.h"\n'
                        '#include <vector>\n#include "Version.h"\n',
    "charts/qt/ChartLayers.h": '#pragma once\n#include "charts/ChartMapping.h"\n'
                               '#include <QPainter>\n',
    "charts/qt/ChartLayers.cpp": '#include "ChartLayers.h"\n#include "../ChartMapping.h"\n',
    "chartview/QuorlView.h": '#pragma once\n#include "charts/qt/ChartLayers.h"\n',
    "chartview/QuorlView.cpp": '#include "QuorlView.h"\n#include <charts/qt/ChartLayers.h>\n',
    "app/MainFrame.cpp": '#include "chartview/QuorlView.h"\n#include "outside/notifex/Notifex.h"\n',
    "outside/notifex/Notifex.h": "#pragma once\n",
    "routes/Route.cpp": '#include "outside/notifex/Notifex.h"\n',
    # Test code may reach any layer: a test, a header only tests include, a test folder.
    "charts/Chart_test.cpp": '#include <gtest/gtest.h>\n#include "chartview/QuorlView.h"\n'
                             '#include "ChartTestFiles.h"\n',
    "charts/ChartTestFiles.h": '#pragma once\n#include <gtest/gtest.h>\n#include "app/MainFrame.h"\n',
    "app/MainFrame.h": "#pragma once\n",
    "tests/support/Main.cpp": '#include "app/MainFrame.h"\n',
    "tools/chartwriter/main.cpp": '#include "chartview/QuorlView.h"\n',
}

# Each way an upward include has of hiding, planted into the clean tree.
PLANTED = {
    "a folder's own sub-folder, found beside the including file": {
        "charts/Grid.cpp": '#include "qt/ChartLayers.h"\n'},
    "a path up and across": {
        "charts/Grid.cpp": '#include "../chartview/QuorlView.h"\n'},
    "a path up from a sub-folder": {
        "charts/qt/Grid.cpp": '#include "../../chartview/QuorlView.h"\n'},
    "the angled form": {
        "charts/Grid.cpp": "#include <chartview/QuorlView.h>\n"},
    "a test framework named in a comment": {
        "charts/Grid.cpp": '// Checked like <gtest/gtest.h> checks.\n#include "chartview/QuorlView.h"\n'},
    "a fragment included by a source": {
        "charts/Grid.cpp": '#include "GridRows.inc"\n',
        "charts/GridRows.inc": '#include "chartview/QuorlView.h"\n'},
    "a fragment nothing includes yet": {
        "charts/GridRows.inc": '#include "app/MainFrame.h"\n'},
    "a header only a program source includes": {
        "charts/Grid.cpp": '#include "GridTestless.h"\n',
        "charts/GridTestless.h": '#include <gtest/gtest.h>\n#include "app/MainFrame.h"\n'},
    "a folder the layers do not place": {
        "weather/Forecast.cpp": '#include "platform/Drives.h"\n'},
    "an include of a folder the layers do not place": {
        "charts/Grid.cpp": '#include "weather/Forecast.h"\n',
        "weather/Forecast.h": "#pragma once\n"},
    "a source at the top of the tree": {
        "Shared.h": "#pragma once\n", "charts/Grid.cpp": '#include "Shared.h"\n'},
    "a Qt part of a folder the layers do not place": {
        "chartview/qt/Panel.cpp": '#include "chartview/QuorlView.h"\n'},
    "an include of a tool's source": {
        "charts/Grid.cpp": '#include "tools/chartwriter/Writer.h"\n',
        "tools/chartwriter/Writer.h": "#pragma once\n"},
}


def run_check(top):
    return subprocess.run([sys.executable, CHECK, top], capture_output=True, text=True)


def plant(top, files):
    for rel, text in files.items():
        path = os.path.join(top, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as top:
            plant(top, CLEAN_TREE)
            result = run_check(top)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_form_fails(self):
        for form, files in PLANTED.items():
            with self.subTest(form=form), tempfile.TemporaryDirectory() as top:
                plant(top, CLEAN_TREE)
                plant(top, files)
                result = run_check(top)
                self.assertEqual(result.returncode, 1, form + "\n" + result.stdout + result.stderr)
                planted_names = [rel for rel in files if rel.endswith((".cpp", ".inc", ".h"))]
                self.assertTrue(any(rel in result.stdout for rel in planted_names),
                                form + "\n" + result.stdout)

    def test_real_tree_passes(self):
        result = run_check(os.path.join(HERE, ".."))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
