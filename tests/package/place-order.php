<?php
// Places one order the way the browser would send it: every input of the
// page's form with its value, one of the first article, the customer's name
// and address filled in. Prints the answer's status line and Location.
//   php place-order.php PAGE URL
[$script, $pagePath, $url] = $argv;

$document = new DOMDocument();
@$document->loadHTML(file_get_contents($pagePath));
$form = null;
foreach ($document->getElementsByTagName('form') as $candidate) {
    if ($candidate->getAttribute('name') === 'ZQFORM') {
        $form = $candidate;
    }
}
if ($form === null) {
    fwrite(STDERR, "no form ZQFORM in $pagePath\n");
    exit(1);
}

$fields = [];
foreach ($form->getElementsByTagName('input') as $input) {
    $name = $input->getAttribute('name');
    $type = strtolower($input->getAttribute('type') ?: 'text');
    if ($name === '' || in_array($type, ['submit', 'reset', 'button', 'file', 'image'], true)) {
        continue;
    }
    if (in_array($type, ['checkbox', 'radio'], true) && !$input->hasAttribute('checked')) {
        continue;
    }
    $fields[$name] = $input->getAttribute('value');
}
foreach ($form->getElementsByTagName('select') as $select) {
    $options = $select->getElementsByTagName('option');
    if ($options->length > 0) {
        $option = $options->item(0);
        $fields[$select->getAttribute('name')] = $option->hasAttribute('value') ? $option->getAttribute('value') : $option->textContent;
    }
}
foreach ($form->getElementsByTagName('textarea') as $area) {
    $fields[$area->getAttribute('name')] = 'Bitte klingeln.';
}
$fields['b_anz0'] = '1';
$fields['name'] = 'Erika Mustermann';
$fields['email'] = 'erika@kunde.invalid';
foreach ($fields as $name => $value) {
    if ($value === '' && preg_match('/^(strasse|plz_ort)$/', $name)) {
        $fields[$name] = $name === 'strasse' ? 'Hauptstraße 1' : '12345 Musterstadt';
    }
}

$context = stream_context_create(['http' => [
    'method' => 'POST',
    'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
    'content' => http_build_query($fields),
    'follow_location' => 0,
    'ignore_errors' => true,
]]);
file_get_contents($url, false, $context);
foreach ($http_response_header as $line) {
    if (stripos($line, 'HTTP/') === 0 || stripos($line, 'Location:') === 0) {
        echo $line, "\n";
    }
}
