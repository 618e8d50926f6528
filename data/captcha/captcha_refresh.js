<script type="text/javascript">
// A new image for this visit's code; the time stamp keeps caches out. The
// page fills the visit token at load and shows the first image then.
function refreshCaptcha()
{
    var image = document.getElementById("captcha_image");
    var token = document.ZQFORM && document.ZQFORM.bestell_token;
    if (image && token)
        image.src = "{#CAPTCHALINK#}&token=" + token.value + "&t=" + new Date().getTime();
}
</script>
