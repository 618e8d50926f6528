<?php
// Mail as the handler sees it: a plain message and a sender that delivers it.
// The handler gets the sender from outside, so its rules can be tried
// against a sender that fails in any way a real transport can.

namespace Ordivo\FormMailer;

use PHPMailer\PHPMailer\PHPMailer;

/** One message: addresses, subject, the two bodies and the attachments. */
final class Mail
{
    /** @var string */
    public $from = '';
    /** @var string[] */
    public $to = [];
    /** @var string */
    public $replyTo = '';
    /** @var string */
    public $subject = '';
    /** @var string */
    public $plain = '';
    /** @var string|null the HTML body, null for a plain-text mail */
    public $html;
    /** @var array[] [temporary path, file name, content type] */
    public $attachments = [];
}

/** The mail did not go out; the message is the transport's reason, addresses masked. */
final class MailFailure extends \RuntimeException
{
}

interface MailSender
{
    /**
     * Sends the mail. Returns the recipients the server refused while it took
     * the mail for the others; throws MailFailure when nobody got it.
     *
     * @return string[]
     */
    public function send(Mail $mail): array;
}

/** Hides the local part of every address in a transport's error text. */
function maskAddresses(string $text): string
{
    return preg_replace('/[^\s<>"\',;:()]+@([A-Za-z0-9.-]+)/', '…@$1', $text);
}

/** Sends through PHPMailer, by PHP's mail() or SMTP as the configuration says. */
final class PhpMailerSender implements MailSender
{
    /** A hanging SMTP server must not keep the customer waiting longer. */
    public const SMTP_TIMEOUT = 15;

    /** @var array */
    private $config;

    public function __construct(array $config)
    {
        $this->config = $config;
    }

    public function send(Mail $message): array
    {
        $mail = new PHPMailer(true);
        $mail->CharSet = PHPMailer::CHARSET_UTF8;
        $this->transport($mail);
        $accepted = [];
        $refused = [];
        $mail->action_function = static function ($isSent, $to) use (&$accepted, &$refused): void {
            foreach ($to as [$address]) {
                if ($isSent) {
                    $accepted[] = $address;
                } else {
                    $refused[] = $address;
                }
            }
        };
        try {
            $mail->setFrom($message->from);
            foreach ($message->to as $address) {
                $mail->addAddress($address);
            }
            if ($message->replyTo !== '') {
                $mail->addReplyTo($message->replyTo);
            }
            $mail->Subject = headerSafe($message->subject);
            if ($message->html !== null) {
                $mail->isHTML(true);
                $mail->Body = $message->html;
                $mail->AltBody = $message->plain;
            } else {
                $mail->Body = $message->plain;
            }
            foreach ($message->attachments as [$path, $name, $type]) {
                $mail->addAttachment($path, $name, PHPMailer::ENCODING_BASE64, $type);
            }
            $mail->send();
            return [];
        } catch (\Throwable $error) {
            // Over SMTP, PHPMailer reports refused recipients by an exception
            // after the others have the mail.
            if ($accepted && $refused) {
                return $refused;
            }
            $reason = $mail->ErrorInfo !== '' ? $mail->ErrorInfo : $error->getMessage();
            throw new MailFailure(maskAddresses($reason), 0, $error);
        }
    }

    private function transport(PHPMailer $mail): void
    {
        if (($this->config['versand'] ?? 'mail') !== 'smtp') {
            $mail->isMail();
            return;
        }
        $smtp = $this->config['smtp'] ?? [];
        $mail->isSMTP();
        // The first bounds the connection and each read, the second each wait for an answer.
        $mail->Timeout = self::SMTP_TIMEOUT;
        $mail->getSMTPInstance()->Timelimit = self::SMTP_TIMEOUT;
        $mail->Host = (string) ($smtp['host'] ?? '');
        $mail->Port = (int) ($smtp['port'] ?? 587);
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
    }
}
