<?php
// Between the outbox and the mail sender: a Mail is kept in the outbox as a
// plain array and turned back into a Mail when it is sent, its attachments
// read from the order's kept files.

namespace Ordivo\FormMailer;

/** A mail as the outbox keeps it; $attachments are the kept files [stored name, file name, type]. */
function outboxMessage(Mail $mail, string $kind, array $attachments): array
{
    return [
        'kind' => $kind,
        'from' => $mail->from,
        'to' => array_values($mail->to),
        'reply_to' => $mail->replyTo,
        'subject' => $mail->subject,
        'plain' => $mail->plain,
        'html' => $mail->html,
        'attachments' => $attachments,
    ];
}

/**
 * Sends outbox messages through the sender; throws when it fails or a kept
 * file is gone. $log(reason) hears of recipients the server refused.
 */
function outboxSender(MailSender $sender, OrderStore $store, callable $log): callable
{
    return function (array $message) use ($sender, $store, $log): void {
        $mail = new Mail();
        $mail->from = (string) ($message['from'] ?? '');
        $mail->to = array_map('strval', $message['to'] ?? []);
        $mail->replyTo = (string) ($message['reply_to'] ?? '');
        $mail->subject = (string) ($message['subject'] ?? '');
        $mail->plain = (string) ($message['plain'] ?? '');
        $mail->html = isset($message['html']) ? (string) $message['html'] : null;
        foreach ($message['attachments'] ?? [] as $attachment) {
            $path = $store->filePath((string) ($attachment[0] ?? ''));
            if ($path === null || !is_file($path)) {
                throw new MailFailure('attachment of the order missing');
            }
            $mail->attachments[] = [$path, (string) $attachment[1], (string) ($attachment[2] ?? 'application/octet-stream')];
        }
        $refused = $sender->send($mail);
        if ($refused) {
            $log('recipients refused by the mail server: ' . implode(', ', $refused));
        }
    };
}
