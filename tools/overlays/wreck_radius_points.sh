#!/bin/sh
# Reference points for the wreck radius search test (overlays/Wrecks_test.cpp): the positions
# 1851 m and 1853 m from 53 N 2 E on bearing 45 on WGS 84, by GeographicLib's GeodSolve.
printf '53 2 45 1851\n53 2 45 1853\n' | GeodSolve -p 15
