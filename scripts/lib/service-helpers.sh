# shellcheck shell=bash disable=SC2154 # the caller sets host, ca, service_data and settings_file
# Calls of the stand-in service for the scripts that drive the client (sourced): a log-in by the mailed code and
# collected words. The caller sets host (HOST:PORT), ca (the service's certificate), service_data (its data folder,
# for the mailbox) and settings_file (where log_in leaves the client's settings).

api() { # METHOD PATH [BODY] [TOKEN]
  curl -sS --cacert "$ca" -X "$1" -H 'Content-Type: application/json' -H "auth_key: ${4:-}" -H 'platform: macos' \
    ${3:+--data "$3"} "https://$host$2"
}
# Logs in by the mailed code and leaves the token where the client takes it over from on its first start, as an
# earlier installation would have.
log_in() { # EMAIL
  local session code token
  session=$(api POST /api/auth/logIn "{\"email\":\"$1\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["result"]["sessionId"])')
  code=$(grep -o '[0-9]\{6\}' "$service_data/mailbox/$1.txt" | tail -1)
  token=$(api POST /api/auth/verify "{\"code\":\"$code\",\"sessionId\":\"$session\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["result"]["authKey"])')
  printf '[General]\nauthToken=%s\ncurrentLandCode=en\n' "$token" >"$settings_file"
  echo "$token"
}
first_story() { # TOKEN
  api GET /api/stories/en "" "$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["result"][0]["id"])'
}
collect_words() { # TOKEN STORY
  for word in baker bread morning bakes oven warm; do
    api POST /api/translate/word "{\"word\":\"$word\",\"langCode\":\"en\",\"sentence\":\"\",\"storyId\":\"$2\"}" "$1" >/dev/null
  done
}
# Looks up the first words of the story's first line in it, so they are collected from that story.
collect_story_words() { # TOKEN STORY
  local line
  line=$(api GET /api/stories/en "" "$1" | python3 -c 'import json,sys; print(next(s for s in json.load(sys.stdin)["result"] if s["id"] == sys.argv[1])["paragraphs"][0]["lines"][0])' "$2")
  for word in $(echo "$line" | tr -cd 'A-Za-z ' | cut -d' ' -f1-3); do
    api POST /api/translate/word "$(python3 -c 'import json,sys; print(json.dumps({"word": sys.argv[1], "langCode": "en", "sentence": sys.argv[2], "storyId": sys.argv[3]}))' "$word" "$line" "$2")" "$1" >/dev/null
  done
}
