#!/usr/bin/env python3
"""The standard-include check itself, on a scratch tree with a small standard library and Qt of
its own: a std name that none of a file's includes declares is named; one declared by the file's
own include, through a header of the project, a Qt header or another standard header, is not;
nor is a name only a comment or a text holds, nor one the precompiled headers do not declare."""
import os
import sys

from check_scratch import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_std_includes.py")
STD = {
    "std/vector": "#include <bits/stl_vector.h>\n",
    "std/bits/stl_vector.h": "namespace std {\ntemplate<typename _Tp>\n  class vector : protected _Vector_base<_Tp>\n  { };\n}\n",
    "std/algorithm": "namespace std {\ntemplate<typename _It>\n  inline void\n  sort(_It __first, _It __last)\n  { }\n}\n",
    "std/map": "namespace std {\ntemplate<typename _Key>\n  class map\n  { };\n}\n",
    "std/queue": "#include <bits/stl_vector.h>\n",
    "std/cmath": "#include_next <math.h>\nnamespace std {\n  using ::sqrt;\n}\n",
    "qt/QtCore/QList": '#include "qlist.h"\n',
    "qt/QtCore/qlist.h": "#include <vector>\nclass QList { };\n",
}
USE = "std::vector<int> Values();\n"


def run(files):
    return run_check(CHECK, {**STD, **files}, ("{top}/qt", "<vector>;<algorithm>;<map>;<cmath>", "{top}/std"))


def main():
    failures = []
    cases = [
        ("nothing included", {"app/A.cpp": USE}, 1),
        ("another standard header that does not declare it", {"app/A.cpp": "#include <map>\n" + USE}, 1),
        ("a function, nothing included", {"app/A.cpp": "void f(int* p) { std::sort(p, p); }\n"}, 1),
        ("its own header", {"app/A.cpp": "#include <vector>\n" + USE}, 0),
        ("a C name through its header", {"app/A.cpp": "#include <cmath>\ndouble r = std::sqrt(2.0);\n"}, 0),
        ("through a header of the project",
         {"app/B.h": "#include <vector>\n", "app/A.cpp": '#include "app/B.h"\n' + USE}, 0),
        ("through a Qt header", {"app/A.cpp": "#include <QList>\n" + USE}, 0),
        ("through another standard header", {"app/A.cpp": "#include <queue>\n" + USE}, 0),
        ("named in a comment and a text only",
         {"app/A.cpp": '// std::vector<int> v;\nconst char* t = "std::vector<int> v";\n'}, 0),
        ("a name the precompiled headers do not declare", {"app/A.cpp": "std::variant<int> v;\n"}, 0),
        ("a build folder", {"build-test/A.cpp": USE}, 0),
    ]
    for what, files, expected in cases:
        code, output = run(files)
        if code != expected:
            failures.append(f"{what}: exit {code}, expected {expected}\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
