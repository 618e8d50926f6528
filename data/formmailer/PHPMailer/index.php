<?php
// Stands in for a listing of this folder on hosts that show folders.
http_response_code(404);
