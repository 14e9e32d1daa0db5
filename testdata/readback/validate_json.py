#!/usr/bin/env python3
"""Validates a JSON document against a JSON schema with python3-jsonschema,
for the export tests (run at test time):

    validate_json.py SCHEMA DOCUMENT

prints "valid", or one line per error (its path in the document and the
message), and exits 0 only for a valid document.
"""
import json
import sys

import jsonschema

with open(sys.argv[1], encoding="utf-8") as f:
    schema = json.load(f)
with open(sys.argv[2], encoding="utf-8") as f:
    document = json.load(f)
validator = jsonschema.validators.validator_for(schema)(schema)
errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
for error in errors:
    print("/".join(str(p) for p in error.absolute_path) + ": " + error.message)
if not errors:
    print("valid")
sys.exit(1 if errors else 0)
