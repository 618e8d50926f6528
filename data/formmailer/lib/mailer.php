<?php
// Sends a mail of the outbox with PHPMailer over the configured transport.
// A message is what the outbox keeps: 'from', 'to', 'reply_to', 'subject',
// 'plain', 'html' (null for a plain-text mail) and 'attachments' as
// [stored name, file name] of the order's kept files.

namespace Ordivo\FormMailer;

use PHPMailer\PHPMailer\PHPMailer;

/** The transport of the configuration as a function that sends one message or throws. */
function mailSender(array $config, OrderStore $store): callable
{
    return function (array $message) use ($config, $store): void {
        $mail = newMailer($config);
        $mail->setFrom((string) $message['from']);
        foreach ($message['to'] as $address) {
            $mail->addAddress((string) $address);
        }
        if (($message['reply_to'] ?? '') !== '') {
            $mail->addReplyTo((string) $message['reply_to']);
        }
        $mail->Subject = headerSafe((string) $message['subject']);
        if (($message['html'] ?? null) !== null) {
            $mail->isHTML(true);
            $mail->Body = (string) $message['html'];
            $mail->AltBody = (string) $message['plain'];
        } else {
            $mail->Body = (string) $message['plain'];
        }
        foreach ($message['attachments'] ?? [] as [$stored, $name]) {
            $path = $store->filePath((string) $stored);
            if ($path === null || !is_file($path)) {
                throw new \RuntimeException('attachment missing');
            }
            $mail->addAttachment($path, (string) $name);
        }
        $mail->send();
    };
}

/** A PHPMailer set up for the configured transport: mail() or SMTP. */
function newMailer(array $config): PHPMailer
{
    $mail = new PHPMailer(true);
    $mail->CharSet = PHPMailer::CHARSET_UTF8;
    $smtp = $config['smtp'] ?? [];
    if (($config['versand'] ?? 'mail') !== 'smtp') {
        $mail->isMail();
        return $mail;
    }
    $mail->isSMTP();
    $mail->Host = (string) ($smtp['host'] ?? '');
    $mail->Port = (int) ($smtp['port'] ?? 587);
    // A transport that does not answer must not hold the customer long.
    $mail->Timeout = 15;
    $encryption = (string) ($smtp['verschluesselung'] ?? '');
    $mail->SMTPSecure = $encryption === 'ssl' ? PHPMailer::ENCRYPTION_SMTPS
        : ($encryption === 'tls' ? PHPMailer::ENCRYPTION_STARTTLS : '');
    $mail->SMTPAutoTLS = $encryption !== '';
    $user = (string) ($smtp['benutzer'] ?? '');
    if ($user !== '') {
        $mail->SMTPAuth = true;
        $mail->Username = $user;
        $mail->Password = (string) ($smtp['passwort'] ?? '');
    }
    return $mail;
}
