<script type="text/javascript">
// A new image for the same form number; the time stamp keeps caches out.
function refreshCaptcha()
{
    var image = document.getElementById("captcha_image");
    if (image)
        image.src = "{#CAPTCHALINK#}&t=" + new Date().getTime();
}
</script>
