#!/usr/bin/env bash
# The shipped gyrodial.exe's resources as Windows reads them (resource_check
# under wine, in a fresh prefix): manifest, version information, icon, size.
# Usage: resource_test.sh TEMPLATE PREFIX RESOURCE_CHECK.exe SHIPPED.exe VERSION
set -euo pipefail
template=$1 prefix=$2 checker=$3 shipped=$4 version=$5
source "$(dirname "$0")/wine_lib.sh"
wine_prefix "$template" "$prefix"
wine64 "$checker" "$shipped" "$version"
