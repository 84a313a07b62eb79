// Everything that could make two runs differ is pinned: bit-exact muxers (no dates, no random
// identifiers, no library versions), a fixed thread count for the encoders (x264 and libvpx decide
// differently with more threads), BT.709 colour tagged in every 4:2:0 stream.
#include "video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/error.h"

namespace calyx::render {

namespace {

constexpr int kEncoderThreads = 4;

// FFmpeg explains a refusal only in its log: the last error line is kept for our one line, and
// nothing of the log is printed.
thread_local std::string last_log_error;

void KeepErrors(void*, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (!text.empty()) last_log_error = text;
}

std::string Reason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(code, text, sizeof text);
  std::string reason = text;
  if (!last_log_error.empty()) reason += " (" + last_log_error + ")";
  return reason;
}

// A fresh file beside `path` that other users may read as the finished file will be.
std::string MakeTemporaryFile(const std::string& path) {
  std::string name = path + ".XXXXXX.part";
  const int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) throw Error("cannot write " + path + ": " + std::strerror(errno));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return name;
}

}  // namespace

struct VideoWriter::State {
  std::string path;
  std::string temp_path;
  int64_t frame_duration = 1;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  SwsContext* convert = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool finished = false;

  ~State() {
    if (format != nullptr && format->pb != nullptr) avio_closep(&format->pb);
    if (!finished && !temp_path.empty()) std::remove(temp_path.c_str());
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(convert);
    avcodec_free_context(&codec);
    avformat_free_context(format);
  }

  void Check(int code, const char* what) const {
    if (code < 0) throw Error("cannot write " + path + ": " + what + ": " + Reason(code));
  }

  // Sends a frame (or the end, for nullptr) and writes every packet the encoder gives back.
  void Encode(const AVFrame* input) {
    int code = avcodec_send_frame(codec, input);
    Check(code, "the encoder failed");
    while ((code = avcodec_receive_packet(codec, packet)) == 0) {
      if (packet->duration == 0) packet->duration = frame_duration;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(format, packet), "the file cannot be written");
    }
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) Check(code, "the encoder failed");
  }
};

VideoWriter::VideoWriter(const VideoSettings& settings) : state_(std::make_unique<State>()) {
  static std::once_flag quiet_log;
  std::call_once(quiet_log, [] { av_log_set_callback(KeepErrors); });
  last_log_error.clear();

  State& s = *state_;
  const VideoFormatInfo& info = InfoOf(settings.format);
  s.path = settings.path;
  s.frame_duration = settings.frame_duration;
  const std::string codec_name = std::string(info.codec) + " encoder (" + std::string(info.encoder) + ")";
  const AVCodec* encoder = avcodec_find_encoder_by_name(std::string(info.encoder).c_str());
  if (encoder == nullptr) throw Error("this FFmpeg has no " + codec_name + ", so no " + std::string(info.extension));

  s.temp_path = MakeTemporaryFile(settings.path);
  avformat_alloc_output_context2(&s.format, nullptr, std::string(info.muxer).c_str(), s.temp_path.c_str());
  if (s.format == nullptr) throw Error("this FFmpeg cannot write " + std::string(info.muxer) + " files");
  s.format->flags |= AVFMT_FLAG_BITEXACT;
  av_dict_set(&s.format->metadata, "title", "Corvane Oriel Calyx", 0);
  av_dict_set(&s.format->metadata, "comment", settings.comment.c_str(), 0);

  s.codec = avcodec_alloc_context3(encoder);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (s.codec == nullptr || s.frame == nullptr || s.packet == nullptr) throw Error("FFmpeg is out of memory");
  AVCodecContext& c = *s.codec;
  c.width = settings.width;
  c.height = settings.height;
  c.time_base = {1, settings.time_base_den};
  c.framerate = {settings.time_base_den, static_cast<int>(settings.frame_duration)};
  c.gop_size = settings.keyframe_interval;
  c.thread_count = kEncoderThreads;
  c.flags |= AV_CODEC_FLAG_BITEXACT;
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVPixelFormat pixels = AV_PIX_FMT_YUV420P;
  AVDictionary* codec_options = nullptr;
  const std::string crf = std::to_string(settings.crf);
  switch (settings.format) {
    case VideoFormat::Mp4:
      av_dict_set(&codec_options, "crf", crf.c_str(), 0);
      av_dict_set(&codec_options, "preset", "medium", 0);
      break;
    case VideoFormat::WebM:
      c.bit_rate = 0;  // constant quality
      av_dict_set(&codec_options, "crf", crf.c_str(), 0);
      av_dict_set(&codec_options, "deadline", "good", 0);
      av_dict_set(&codec_options, "cpu-used", "4", 0);
      av_dict_set(&codec_options, "row-mt", "1", 0);
      break;
    case VideoFormat::Mkv:
      pixels = AV_PIX_FMT_BGR0;
      av_dict_set(&codec_options, "level", "3", 0);
      av_dict_set(&codec_options, "slicecrc", "1", 0);
      c.gop_size = 1;  // every frame a key frame: an editor seeks anywhere
      break;
  }
  c.pix_fmt = pixels;
  if (pixels == AV_PIX_FMT_YUV420P) {
    c.color_range = AVCOL_RANGE_MPEG;
    c.colorspace = AVCOL_SPC_BT709;
    c.color_primaries = AVCOL_PRI_BT709;
    c.color_trc = AVCOL_TRC_BT709;
  }
  const int opened = avcodec_open2(s.codec, encoder, &codec_options);
  av_dict_free(&codec_options);
  if (opened < 0) {
    throw Error("the " + codec_name + " refuses " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height) + ": " + Reason(opened));
  }

  s.stream = avformat_new_stream(s.format, nullptr);
  if (s.stream == nullptr) throw Error("FFmpeg is out of memory");
  s.stream->time_base = c.time_base;
  s.stream->avg_frame_rate = c.framerate;
  s.Check(avcodec_parameters_from_context(s.stream->codecpar, s.codec), "the stream cannot be set up");

  s.frame->format = pixels;
  s.frame->width = c.width;
  s.frame->height = c.height;
  s.Check(av_frame_get_buffer(s.frame, 0), "no memory for a frame");
  s.convert = sws_getContext(c.width, c.height, AV_PIX_FMT_BGR24, c.width, c.height, pixels,
                             SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
  if (s.convert == nullptr) throw Error("FFmpeg cannot convert the frames to " + std::string(info.codec));
  if (pixels == AV_PIX_FMT_YUV420P) {
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(s.convert, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  }

  s.Check(avio_open(&s.format->pb, s.temp_path.c_str(), AVIO_FLAG_WRITE), "the file cannot be opened");
  AVDictionary* muxer_options = nullptr;
  if (settings.format == VideoFormat::Mp4) av_dict_set(&muxer_options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(s.format, &muxer_options);
  av_dict_free(&muxer_options);
  s.Check(header, "the header cannot be written");
}

VideoWriter::~VideoWriter() = default;

void VideoWriter::Write(BitmapView frame, int64_t pts) {
  State& s = *state_;
  s.Check(av_frame_make_writable(s.frame), "no memory for a frame");
  const uint8_t* rows[1] = {frame.data};
  const int stride[1] = {static_cast<int>(frame.stride)};
  sws_scale(s.convert, rows, stride, 0, frame.height, s.frame->data, s.frame->linesize);
  Repeat(pts);
}

void VideoWriter::Repeat(int64_t pts) {
  State& s = *state_;
  s.frame->pts = pts;
  s.Encode(s.frame);
}

uint64_t VideoWriter::Finish() {
  State& s = *state_;
  s.Encode(nullptr);
  s.Check(av_write_trailer(s.format), "the file cannot be completed");
  s.Check(avio_closep(&s.format->pb), "the file cannot be completed");
  struct stat status {};
  if (::stat(s.temp_path.c_str(), &status) != 0 || std::rename(s.temp_path.c_str(), s.path.c_str()) != 0) {
    throw Error("cannot write " + s.path + ": " + std::strerror(errno));
  }
  s.finished = true;
  return static_cast<uint64_t>(status.st_size);
}

const std::string& VideoWriter::TemporaryPath() const { return state_->temp_path; }

}  // namespace calyx::render
